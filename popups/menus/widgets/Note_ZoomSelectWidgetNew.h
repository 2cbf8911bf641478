#pragma once

#include "popups/widgets/ToolPopup.h"

#include <QVector>

namespace Ui
{
class Note_ZoomSelectWidgetNew;
}

// The zoom popup of the main tool bar: 100 to 400 per cent, a step in, a step
// out and zoom to a dragged rectangle. No button stays checked; the fixed
// levels that would enlarge the page picture too far are disabled.
class Note_ZoomSelectWidgetNew : public ToolPopup
{
    Q_OBJECT

public:
    explicit Note_ZoomSelectWidgetNew(QWidget* parent = nullptr);
    ~Note_ZoomSelectWidgetNew() override;

    void InitWidget(double ratio);
    // Called at each opening with the "Hint" texts.
    void SetButtonDatas(const QVector<QString>& hints);
    void setZoomFixEnable(int level);

    Ui::Note_ZoomSelectWidgetNew* form() const { return ui; }

signals:
    void Signal_setZoomKind(QString kind, bool bSetData_Contents);
    void Signal_FunctionLog_Count(int type);

public slots:
    void BtnZoomFix1();
    void BtnZoomFix2();
    void BtnZoomFix3();
    void BtnZoomFix4();
    void BtnZoomIn();
    void BtnZoomOut();
    void BtnZoomRect();

private:
    void choose(int row);
    QPushButton* button(int row) const;

    Ui::Note_ZoomSelectWidgetNew* ui;
};
