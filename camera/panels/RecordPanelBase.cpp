/*
 * Builds the frame of a side panel and runs two groups of push buttons that behave like radio
 * buttons. A derived panel calls BuildFrame first, then adds its controls, names the last one with
 * SetLastControl and finishes with LayOut. A click travels from the button to its Opt slot, on to
 * RadioButtons::click, and reaches the virtual QualityChosen or RateChosen only if the choice
 * changed. After BuildFrame the panel also filters its own events, giving SidePanelFrame a
 * callback that runs LayOut again.
 */
#include "camera/panels/RecordPanelBase.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/menu/SidePanelFrame.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

RecordPanelBase::RecordPanelBase(QWidget* parent) : QWidget(parent)
{
    m_back = new QLabel(this);
    m_back->setObjectName(QStringLiteral("label_backColor"));
    m_back->setStyleSheet(QStringLiteral("background-color: rgb(83, 83, 83);"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_Menu"));
    m_title->setStyleSheet(QStringLiteral("background-color: rgb(83, 83, 83);"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("Btn_MenuClose"));
    m_logo = new QWidget(this);
    m_logo->setObjectName(QStringLiteral("Frame_Logo"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("Scroll_Area"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget takes ownership of it.
    m_contents = new QWidget;
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_scroll->setWidget(m_contents);
    // Keeps the contents at their own size; with true the scroll area would resize them itself.
    m_scroll->setWidgetResizable(false);
}

void RecordPanelBase::BuildFrame(double r, const QString& family, int fontSize, const QString& titleText)
{
    m_r = r;
    m_f = fontSize;
    m_family = family;
    m_scrollBarWidth = 3 * r;
    SidePanelFrame::placeHeader(this, r, m_back, m_logo, m_close, m_title);
    m_back->setGeometry(0, 0, width(), height());
    m_title->setStyleSheet(iUtil::GetBoldLabelStyle(fontSize + 3, family));
    m_title->setText(titleText);
    m_close->setStyleSheet(QStringLiteral("QPushButton {border-image: url(:/MainMenu/Back);}"
                                          "QPushButton:pressed {border-image: url(:/MainMenu/Back);}"));
    SidePanelFrame::styleBody(m_logo, m_scroll, m_contents);
    m_scroll->verticalScrollBar()->setStyleSheet(iUtil::GetScrollBarStyle(int(m_scrollBarWidth)));
    m_logo->hide();
    m_close->hide();
    // The panel filters itself, so its own events pass through eventFilter below.
    installEventFilter(this);
}

QPushButton* RecordPanelBase::AddButton(const QString& name, const QString& text, bool checkable)
{
    auto* b = new QPushButton(text, m_contents);
    b->setObjectName(name);
    b->setCheckable(checkable);
    // Clicking a button or tabbing through the panel leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* RecordPanelBase::AddLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text, m_contents);
    l->setObjectName(name);
    return l;
}

// The position in the arrays is the quality index reported later, so names, handlers and texts
// must keep the same order. Entry 2, for example, is Btn_Low with Config text 395, and its click
// ends in QualityClicked(2).
void RecordPanelBase::AddQualityButtons(const QVector<QString>& config)
{
    const char* const names[] = {"Btn_High", "Btn_Middle", "Btn_Low"};
    void (RecordPanelBase::*handlers[])() = {&RecordPanelBase::OptHigh, &RecordPanelBase::OptMiddle,
                                             &RecordPanelBase::OptLow};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = AddButton(QLatin1String(names[i]),
                                   config.value(LanguageTexts::indexOf(LangGroup::Config, 393 + i)));
        connect(b, &QPushButton::clicked, this, handlers[i]);
        m_qualities.append(b);
    }
}

// Index i stands for 5 * (i + 1) fps, and the handlers must follow that order: i = 3 gives
// Btn_Frame20, the text 20 and OptFrame20, which reports index 3.
void RecordPanelBase::AddRateButtons()
{
    void (RecordPanelBase::*handlers[])() = {&RecordPanelBase::OptFrame5,  &RecordPanelBase::OptFrame10,
                                             &RecordPanelBase::OptFrame15, &RecordPanelBase::OptFrame20,
                                             &RecordPanelBase::OptFrame25, &RecordPanelBase::OptFrame30};
    for (int i = 0; i < 6; ++i) {
        QPushButton* b =
            AddButton(QStringLiteral("Btn_Frame%1").arg(5 * (i + 1)), QString::number(5 * (i + 1)));
        connect(b, &QPushButton::clicked, this, handlers[i]);
        m_rates.append(b);
    }
}

void RecordPanelBase::ApplyVideoQuality(int index)
{
    RadioButtons::apply(m_qualities, index);
}

void RecordPanelBase::ApplyFrameRate(int index)
{
    RadioButtons::apply(m_rates, index);
}

void RecordPanelBase::QualityClicked(int index)
{
    // A panel that never added this group has an empty vector, and the size check then makes the
    // slot do nothing.
    if (index < m_qualities.size() && RadioButtons::click(m_qualities, m_qualities[index]))
        QualityChosen(index);
}

void RecordPanelBase::RateClicked(int index)
{
    if (index < m_rates.size() && RadioButtons::click(m_rates, m_rates[index]))
        RateChosen(index);
}

void RecordPanelBase::LayOut()
{
    // The width follows the ratio, so a ratio of 0.5 gives 1.5, which is raised to 2 here.
    if (m_scrollBarWidth < 2)
        m_scrollBarWidth = 2;
    // Without a registered last control an empty rectangle is passed on.
    const QRect last = m_last ? m_last->geometry() : QRect();
    SidePanelFrame::layOut(this, m_r, u(57) + u(18), last, m_scrollBarWidth, m_scroll, m_contents, m_back);
}

// Takes off the scroll area's position and adds the scrolled distance. With the area at (0, 75)
// and scrolled down by 40, a press at (30, 200) becomes (30, 165).
QPoint RecordPanelBase::ContentsPos(const QPoint& panelPos) const
{
    return panelPos - m_scroll->pos() +
           QPoint(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value());
}

bool RecordPanelBase::eventFilter(QObject* watched, QEvent* event)
{
    // The result of filterEvent is not used; the base class's answer is returned, so the event
    // still reaches the panel.
    SidePanelFrame::filterEvent(this, watched, event, [this] { LayOut(); });
    return QWidget::eventFilter(watched, event);
}

void RecordPanelBase::hideEvent(QHideEvent* event)
{
    // A side panel opens at its top again.
    m_scroll->verticalScrollBar()->setValue(0);
    QWidget::hideEvent(event);
}

namespace RadioButtons
{

// Must be called from a clicked handler, because Qt has already toggled a checkable button by
// then. If High was checked and Low is clicked, Low arrives checked, High is cleared and the
// result is true. A second click on Low arrives with Low unchecked, so it is only checked again
// and the result is false.
bool click(const QVector<QPushButton*>& group, QPushButton* clicked)
{
    const bool chosen = clicked->isChecked();
    if (chosen)
        for (QPushButton* b : group)
            if (b != clicked)
                b->setChecked(false);
    clicked->setChecked(true);
    return chosen;
}

// setChecked emits no clicked signal, so showing stored values does not report them as a user's
// choice.
void apply(const QVector<QPushButton*>& group, int index)
{
    for (int i = 0; i < group.size(); ++i)
        group[i]->setChecked(i == index);
}

int checked(const QVector<QPushButton*>& group)
{
    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            return i;
    return -1;
}

} // namespace RadioButtons
