#pragma once

#include "popups/widgets/ToolPopup.h"

#include <QVector>

namespace Ui
{
class Note_RedoWidget;
}

// The small redo button the main window shows beside the undo button it last
// pressed, while something can be redone.
class Note_RedoWidget : public ToolPopup
{
    Q_OBJECT

public:
    explicit Note_RedoWidget(QWidget* parent = nullptr);
    ~Note_RedoWidget() override;

    void InitWidget(double ratio, int nInstanceNum);
    void SetButtonDatas(const QVector<QString>& hints);

    Ui::Note_RedoWidget* form() const { return ui; }

signals:
    void Signal_Redo();

public slots:
    void OptRedo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint(int state);

    Ui::Note_RedoWidget* ui;
};
