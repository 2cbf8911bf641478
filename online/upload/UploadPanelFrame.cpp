/*
 * Makes the common widgets once in the constructor, styles them for a ratio and font in initFrame,
 * and sizes them in layOutFrame. A derived panel adds its rows to the scroll contents with makeRow
 * and makeValue, and its lastRow decides how tall those contents become. initFrame stores the
 * ratio and scroll width that the later geometry is computed from, so it has to run before the
 * panel is laid out; until then the ratio is 1.
 */
#include "online/upload/UploadPanelFrame.h"

#include "core/util/iUtil.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

// Q_INIT_RESOURCE must be used outside any namespace, so this stays a free function at file scope.
// The static's initializer runs once, however many panels are built.
static void initUploadImages()
{
    // A static library's resources stay out of the program unless named here.
    static const bool done = [] {
        Q_INIT_RESOURCE(upload);
        return true;
    }();
    Q_UNUSED(done)
}

UploadPanelFrame::UploadPanelFrame(QWidget* parent, const QSize& formSize) : QWidget(parent)
{
    initUploadImages();
    resize(formSize);
    label_backColor = makeLabel("label_backColor");
    label_backColor->setParent(this);
    Frame_Logo = new QFrame(this);
    Frame_Logo->setObjectName(QStringLiteral("Frame_Logo"));
    Btn_MenuClose = new QPushButton(this);
    Btn_MenuClose->setObjectName(QStringLiteral("Btn_MenuClose"));
    label_Menu = new QLabel(this);
    label_Menu->setObjectName(QStringLiteral("label_Menu"));
    Scroll_Area = new QScrollArea(this);
    Scroll_Area->setObjectName(QStringLiteral("Scroll_Area"));
    Scroll_Area->setFrameShape(QFrame::NoFrame);
    Scroll_Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    Scroll_Area->setWidget(scrollAreaWidgetContents);
    // The contents keep the size layOutFrame gives them, so rows that reach below the area scroll
    // instead of being squeezed into it.
    Scroll_Area->setWidgetResizable(false);
}

QLabel* UploadPanelFrame::makeLabel(const char* name)
{
    // While the constructor has not yet made the scroll contents, the panel itself is the parent,
    // as for the back label; later labels scroll with the rows.
    auto* label = new QLabel(scrollAreaWidgetContents ? scrollAreaWidgetContents : this);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* UploadPanelFrame::makeRow(const char* name)
{
    auto* button = new QPushButton(scrollAreaWidgetContents);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* UploadPanelFrame::makeValue(const char* name)
{
    return makeLabel(name);
}

void UploadPanelFrame::initFrame(double ratio, const QString& family, int fontSize)
{
    m_nBigFontSize = fontSize + 3;
    m_nFontSize = fontSize;
    m_nSmallFontSize = fontSize - 3;
    m_dScrollWidth = 3 * ratio;
    // px() multiplies by this, so it must be stored before the first px() below.
    m_dRatio = ratio;
    m_strFont = family;
    const int w = width();
    label_backColor->setText(QString());
    label_backColor->setGeometry(0, 0, w, height());
    label_backColor->setStyleSheet(iUtil::GetFrameLabelStyle());
    // The back label covers the whole panel and would hide its siblings if it were not at the
    // bottom of the stack.
    label_backColor->lower();
    Frame_Logo->setGeometry(px(20), px(10), px(165), px(54));
    Frame_Logo->setStyleSheet(QStringLiteral("border-image: url(:/Logo/LogoMenu);"));
    Frame_Logo->hide();
    Btn_MenuClose->setGeometry(px(10), int(20 * ratio + 54 * ratio), px(32), px(32));
    Btn_MenuClose->setStyleSheet(QStringLiteral("QPushButton {border-image: url(:/MainMenu/Back);}"
                                                "QPushButton:pressed {border-image: url(:/MainMenu/Back);}"));
    Btn_MenuClose->hide();
    label_Menu->setGeometry(px(14), px(25), int(w - 14 * ratio), px(32));
    label_Menu->setStyleSheet(iUtil::GetBoldLabelStyle(m_nBigFontSize, family));
    Scroll_Area->setStyleSheet(
        QStringLiteral("QScrollArea {background: transparent;border-top: 0px solid rgba(130,135,144,255);}"));
    // The leading dot limits the rule to plain QWidget objects, so the buttons and labels inside
    // keep their own backgrounds.
    scrollAreaWidgetContents->setStyleSheet(QStringLiteral(".QWidget { background: transparent; }"));
    QScroller::grabGesture(Scroll_Area->viewport(), QScroller::LeftMouseButtonGesture);
}

void UploadPanelFrame::layOutFrame()
{
    if (m_dScrollWidth < 2)
        m_dScrollWidth = 2;
    const int w = width();
    const int h = height();
    // Truncated once, after adding: at ratio 1.1, 62.7 + 19.8 gives 82, where px(57) + px(18)
    // would give 81.
    const int top = int(57 * m_dRatio + 18 * m_dRatio);
    const QWidget* last = lastRow();
    const int bottom = last ? last->y() + last->height() : 0;
    scrollAreaWidgetContents->setGeometry(0, 0, contentsWidth(), bottom + 20);
    Scroll_Area->setGeometry(0, top, w, h - top);
    Scroll_Area->setMinimumWidth(w);
    label_backColor->setGeometry(0, 0, w, h);
}

// Repeats the minimum of 2 because a caller may ask before layOutFrame has raised the stored
// value. At width 335 and ratio 1 the result is 335 - 3 - 2 = 330.
int UploadPanelFrame::contentsWidth() const
{
    const double scroll = m_dScrollWidth < 2 ? 2 : m_dScrollWidth;
    return int(width() - scroll - 2 * m_dRatio);
}

QPoint UploadPanelFrame::toContents(const QPoint& panelPos) const
{
    // With the area at y 75 and scrolled down by 120, a press at panel y 200 is at 245 in the
    // contents.
    return panelPos - Scroll_Area->pos() +
           QPoint(Scroll_Area->horizontalScrollBar()->value(), Scroll_Area->verticalScrollBar()->value());
}

bool UploadPanelFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Works only when the panel is installed as an event filter on itself. layOutFrame resizes
    // children only, so it does not set off another resize here.
    if (watched == this && event->type() == QEvent::Resize)
        layOutFrame();
    return QWidget::eventFilter(watched, event);
}

void UploadPanelFrame::hideEvent(QHideEvent* event)
{
    // The panel starts at its top row the next time it is shown.
    Scroll_Area->verticalScrollBar()->setValue(0);
    QWidget::hideEvent(event);
}
