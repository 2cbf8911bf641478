/*
 * The common base of the popups: it draws buttons from table keys, rescales the form and swaps
 * pictures on hover. A subclass calls keepFormGeometry after its setupUi, fills the table through
 * InsertBtnImageInfo and registers buttons with watchHover. m_nBtnWidth and m_nBtnHeight give the
 * size for the hover repaint, so they have to be set before the mouse arrives.
 */
#include "popups/widgets/ToolPopup.h"

#include "core/util/iUtil.h"
#include "popups/PopupScale.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPushButton>

// The popup pictures live in this static library's resources, which a static
// library must register by hand.
static void initPopupResources()
{
    // The local static runs the registration once however many popups are made. Q_INIT_RESOURCE
    // must not stand inside a namespace, hence the global function.
    static const bool done = [] {
        Q_INIT_RESOURCE(popups);
        return true;
    }();
    Q_UNUSED(done)
}

ToolPopup::ToolPopup(QWidget* parent) : QWidget(parent)
{
    initPopupResources();
}

void ToolPopup::InsertBtnImageInfo(const QString& key, const QString& folder, const QString& image,
                                   const QString& toolTip, const QString& extra)
{
    m_table.InsertBtnImageInfo(key, folder, image, toolTip, extra);
}

QString ToolPopup::GetBtnImagePath(const QString& key, int state, QString& toolTip) const
{
    return m_table.GetBtnImagePath(key, state, toolTip);
}

void ToolPopup::SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key, int state)
{
    if (!button)
        return;
    QString toolTip;
    const QString path = GetBtnImagePath(key, state, toolTip);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: transparent; border: none; border-radius: 0px; }"));
    const QSize size(width, height);
    const QPixmap pixmap = path.isEmpty() ? QPixmap() : iUtil::GetSvgPixmap(path, size, QPoint(0, 0), size);
    button->setIcon(QIcon(pixmap));
    // Without a picture the icon is empty but the requested size is still set.
    button->setIconSize(pixmap.isNull() ? size : pixmap.size());
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    button->setCursor(Qt::ArrowCursor);
}

// Must run before anything is rescaled, since these rectangles are the unscaled base. The popup
// itself is the first entry.
void ToolPopup::keepFormGeometry()
{
    m_formGeometry.append({this, geometry()});
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        m_formGeometry.append({child, child->geometry()});
}

QRect ToolPopup::formGeometry(const QWidget* widget) const
{
    for (const auto& entry : m_formGeometry)
        if (entry.first == widget)
            return entry.second;
    return QRect();
}

void ToolPopup::applyFormGeometry(double ratio)
{
    // Scales from the kept rectangles, not the current ones, so repeated calls do not add up.
    for (const auto& entry : m_formGeometry)
        entry.first->setGeometry(PopupScale::rect(entry.second, ratio));
}

void ToolPopup::makeWindowModeWindow()
{
    setAttribute(Qt::WA_TranslucentBackground);
    // setWindowFlags hides the widget, so it has to be shown afterwards.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

void ToolPopup::watchHover(QPushButton* button, const QString& key)
{
    button->setAttribute(Qt::WA_Hover);
    button->installEventFilter(this);
    m_hoverKeys.insert(button, key);
}

bool ToolPopup::keepsPressedImage(const QPushButton* button) const
{
    return button->isChecked();
}

bool ToolPopup::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::HoverEnter || type == QEvent::HoverLeave) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto key = m_hoverKeys.constFind(watched);
        // A button whose pressed picture must stay is skipped; otherwise leaving it would paint it
        // normal.
        if (button && key != m_hoverKeys.cend() && !keepsPressedImage(button))
            SetBtnStyle(button, m_nBtnWidth, m_nBtnHeight, key.value(),
                        type == QEvent::HoverEnter ? PopupButtonTable::Hover : PopupButtonTable::Normal);
    }
    return QWidget::eventFilter(watched, event);
}
