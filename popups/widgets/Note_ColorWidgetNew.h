#pragma once

#include "popups/widgets/ToolPopup.h"

#include <QVector>

class QPushButton;

namespace Ui
{
class Note_ColorWidgetNew;
}

// The colour popup: the 15 pen colours in three rows of five on a white panel.
// A choice travels as the colour's index 0 to 14.
class Note_ColorWidgetNew : public ToolPopup
{
    Q_OBJECT

public:
    explicit Note_ColorWidgetNew(QWidget* parent = nullptr);
    ~Note_ColorWidgetNew() override;

    void InitWidget(double ratio, int nInstanceNum);
    // The colour buttons carry no tooltips; the list is not read.
    void SetButtonDatas(const QVector<QString>& hints);
    // Shows a colour as the chosen one without telling anybody.
    void SetBtnChecked(int colorIdx);
    // The checked colour, -1 when none is.
    int CheckedColorIdx() const;

    QPushButton* colorButton(int colorIdx) const;

signals:
    void Signal_setColor(int colorIdx);
    void Signal_WindowModeColorSet();
    void Signal_WindowModeColorLog();

public slots:
    void OptColor1();
    void OptColor2();
    void OptColor3();
    void OptColor4();
    void OptColor5();
    void OptColor6();
    void OptColor7();
    void OptColor8();
    void OptColor9();
    void OptColor10();
    void OptColor11();
    void OptColor12();
    void OptColor13();
    void OptColor14();
    void OptColor15();

private:
    void SetBtnImageChecked(int colorIdx);
    void choose(int colorIdx);

    Ui::Note_ColorWidgetNew* ui;
    QPushButton* m_buttons[15] = {};
};
