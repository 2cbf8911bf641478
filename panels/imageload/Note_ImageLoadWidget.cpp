/*
 * Builds a small menu page in code instead of from a form: a title over a scroll area that holds
 * two buttons. The constructor only creates the widgets; InitWidget sizes, styles, captions and
 * connects them, and must come before use. From then on the event filter lays the page out anew on
 * each resize, and a click emits a counting signal followed by the request itself.
 */
#include "panels/imageload/Note_ImageLoadWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/menu/SidePanelFrame.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

Note_ImageLoadWidget::Note_ImageLoadWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Note_ImageLoadWidget"));
    resize(400, 588);
    label_backColor = new QLabel(QStringLiteral("Label\nWidgetBackColor"), this);
    label_backColor->setObjectName(QStringLiteral("label_backColor"));
    label_Menu = new QLabel(this);
    label_Menu->setObjectName(QStringLiteral("label_Menu"));
    Scroll_Area = new QScrollArea(this);
    Scroll_Area->setObjectName(QStringLiteral("Scroll_Area"));
    Scroll_Area->setFrameShape(QFrame::NoFrame);
    Scroll_Area->setWidgetResizable(false);
    Scroll_Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it
    // and the two buttons inside.
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    Btn_ImageLoad = new QPushButton(scrollAreaWidgetContents);
    Btn_ImageLoad->setObjectName(QStringLiteral("Btn_ImageLoad"));
    Btn_DeviceLoad = new QPushButton(scrollAreaWidgetContents);
    Btn_DeviceLoad->setObjectName(QStringLiteral("Btn_DeviceLoad"));
    Scroll_Area->setWidget(scrollAreaWidgetContents);
}

void Note_ImageLoadWidget::InitWidget(double dpiRatio, const QVector<QString>&, const QVector<QString>& hint,
                                      const QString& fontFamily, int fontSize)
{
    const double u = dpiRatio;
    m_titleFontSize = fontSize + 3;
    m_fontSize = fontSize;
    m_itemFontSize = fontSize - 3;
    m_scrollBarWidth = 3 * u;
    m_dpiRatio = dpiRatio;
    const QString titleStyle = iUtil::GetBoldLabelStyle(m_titleFontSize, fontFamily);
    const QString entryStyle = iUtil::GetMenuBtnStyle(m_itemFontSize, fontFamily, 18 * u);
    const int W = width();

    label_backColor->setText(QString());
    label_backColor->setStyleSheet(iUtil::GetFrameLabelStyle());
    label_Menu->setGeometry(int(14 * u), int(25 * u), int(W - 28 * u), int(32 * u));
    // The gap between the two entries is 2 pixels at every ratio.
    const int bh = int(40 * u);
    const int rowW = SidePanelFrame::contentsWidth(W, u, m_scrollBarWidth);
    // At ratio 1.25 an entry is 50 pixels high, so the second one starts at 52.
    Btn_ImageLoad->setGeometry(0, 0, rowW, bh);
    Btn_DeviceLoad->setGeometry(0, bh + 2, rowW, bh);
    // Has to follow the geometry calls above, as it passes on the lower button's place.
    LayOut();

    Btn_ImageLoad->setStyleSheet(entryStyle);
    Btn_DeviceLoad->setStyleSheet(entryStyle);
    label_Menu->setStyleSheet(titleStyle);
    SidePanelFrame::styleScrollArea(Scroll_Area, scrollAreaWidgetContents);

    // An index outside the list gives an empty caption, since value() falls back to an empty
    // string.
    auto text = [&hint](int key) { return hint.value(LanguageTexts::indexOf(LangGroup::Hint, key)); };
    label_Menu->setText(text(957));
    Btn_ImageLoad->setText(text(957));
    Btn_DeviceLoad->setText(text(991));

    connect(Btn_ImageLoad, &QPushButton::clicked, this, &Note_ImageLoadWidget::OptImageLoad);
    connect(Btn_DeviceLoad, &QPushButton::clicked, this, &Note_ImageLoadWidget::OptDeviceLoad);
    installEventFilter(this);
}

void Note_ImageLoadWidget::LayOut()
{
    const double u = m_dpiRatio;
    // The sum is cut to whole pixels once: at ratio 1.75 it is 131.25 and gives 131, where cutting
    // 99.75 and 31.5 separately would give 130.
    SidePanelFrame::layOut(this, u, int(57 * u + 18 * u), Btn_DeviceLoad->geometry(), m_scrollBarWidth,
                           Scroll_Area, scrollAreaWidgetContents, label_backColor);
}

// The count goes out first, so with direct connections it is handled before any loading starts.
void Note_ImageLoadWidget::OptImageLoad()
{
    emit Signal_FunctionLog_Count(6);
    emit Signal_ImageLoad();
}

void Note_ImageLoadWidget::OptDeviceLoad()
{
    emit Signal_FunctionLog_Count(7);
    emit Signal_DeviceLoad();
}

bool Note_ImageLoadWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::Resize) {
            // Keeps a small ratio from thinning the bar: 3 * 0.5 = 1.5 becomes 2 at the first
            // resize.
            if (m_scrollBarWidth < 2)
                m_scrollBarWidth = 2;
            LayOut();
        } else if (event->type() == QEvent::Enter) {
            const QPixmap cursor(QStringLiteral(":/Cursor/Menu"));
            // A picture that fails to load gives the arrow instead of an empty cursor.
            setCursor(cursor.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(cursor, 0, 0));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Note_ImageLoadWidget::hideEvent(QHideEvent* event)
{
    // Rewinds on hiding, so the page opens at its top the next time.
    Scroll_Area->verticalScrollBar()->setValue(0);
    QWidget::hideEvent(event);
}
