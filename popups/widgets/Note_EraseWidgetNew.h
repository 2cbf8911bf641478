#pragma once

#include "popups/widgets/ToolPopup.h"

#include <QVector>

namespace Ui
{
class Note_EraseWidgetNew;
}

// The eraser popup: erase everything (an action), the area eraser and the
// free eraser (a mode, one of them checked). The window-mode instance offers
// only the two erasers.
class Note_EraseWidgetNew : public ToolPopup
{
    Q_OBJECT

public:
    explicit Note_EraseWidgetNew(QWidget* parent = nullptr);
    ~Note_EraseWidgetNew() override;

    void InitWidget(double ratio, int nInstanceNum);
    void SetButtonDatas(const QVector<QString>& hints);
    void setEraseBtn_Checked(const QString& kind);
    bool EraseAreaChecked() const;
    bool EraseObjectChecked() const;

    Ui::Note_EraseWidgetNew* form() const { return ui; }

signals:
    void Signal_setEraseKind(QString kind, int InstanceNum);
    void Signal_FunctionLog_Count(int type);

public slots:
    void OptEraseAll();
    void OptEraseArea();
    void OptEraseObject();

private:
    void chooseEraser(bool area);

    Ui::Note_EraseWidgetNew* ui;
};
