#include "windowmode/laser/WindowModeLaserWidget.h"

#include "windowmode/laser/GraphicsView.h"

#include <QDebug>

WindowModeLaserWidget::WindowModeLaserWidget(QWidget* parent) : QWidget(parent)
{
    static const bool resources = [] {
        Q_INIT_RESOURCE(laser_cursor);
        return true;
    }();
    Q_UNUSED(resources)
    setObjectName(QStringLiteral("WindowModeLaserWidget"));
    resize(475, 414);
    setWindowTitle(QStringLiteral("Form"));
}

WindowModeLaserWidget::~WindowModeLaserWidget()
{
    delete m_view;
    m_view = nullptr;
}

void WindowModeLaserWidget::InitWidget(QRect rt, double dpiRatio)
{
    qDebug() << "call WindowModeLaserWidget::InitWidget() | rt : " << rt;
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_TabletTracking);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setGeometry(rt);

    delete m_view;
    m_view = new GraphicsView(nullptr, this);
    m_view->InitGraphicsView(rt, dpiRatio);
    m_view->hide();
    connect(m_view, &GraphicsView::Sig_OpenWidgetHide, this, &WindowModeLaserWidget::Slot_OpenWidgetHide);
}

void WindowModeLaserWidget::DeleteAllItems()
{
    if (m_view)
        m_view->DeleteAllItems();
}

void WindowModeLaserWidget::SetCursorView(bool bView)
{
    if (m_view)
        m_view->SetCursorView(bView);
}

void WindowModeLaserWidget::SetInvisibleTime(int time)
{
    if (m_view)
        m_view->SetInvisibleTime(time);
}

void WindowModeLaserWidget::SetPenColor(QColor color)
{
    if (m_view)
        m_view->SetPenColor(color);
}

void WindowModeLaserWidget::SetPenWidth(int thick)
{
    if (m_view)
        m_view->SetPenWidth(thick);
}

void WindowModeLaserWidget::ShowHide(bool flag)
{
    setVisible(flag);
    if (flag)
        setFocus(Qt::OtherFocusReason);
    if (m_view)
        m_view->setVisible(flag);
}

void WindowModeLaserWidget::Slot_OpenWidgetHide()
{
    emit Signal_WidgetHideAll(QString(), 0, 5);
}
