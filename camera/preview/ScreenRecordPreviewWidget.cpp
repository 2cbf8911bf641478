#include "camera/preview/ScreenRecordPreviewWidget.h"

#include "camera/preview/PreviewGeometry.h"
#include "camera/preview/ScreenRecordShapeWidget.h"
#include "core/util/iUtil.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

ScreenRecordPreviewWidget::ScreenRecordPreviewWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScreenRecordPreviewWidget"));
    resize(531, 293);
    setWindowTitle(QStringLiteral("Form"));
    m_btn_resize = new QPushButton(this);
    m_btn_resize->setGeometry(10, 10, 40, 40);
    m_btn_shape = new QPushButton(this);
    m_btn_shape->setGeometry(10, 60, 40, 40);
    connect(m_btn_resize, &QPushButton::clicked, this, &ScreenRecordPreviewWidget::Slot_BtnResize);
    connect(m_btn_shape, &QPushButton::clicked, this, &ScreenRecordPreviewWidget::Slot_BtnShape);
}

ScreenRecordPreviewWidget::~ScreenRecordPreviewWidget()
{
    delete m_shape_widget;
}

void ScreenRecordPreviewWidget::InitWidget(double dpi, const QRect& previewRect, const QRect& shapeRect,
                                           bool useShapeRect, int shape, int margin)
{
    if (!m_shape_widget) {
        m_shape_widget = new ScreenRecordShapeWidget();
        m_shape_widget->InitWidget(dpi);
        m_shape_widget->hide();
        connect(m_shape_widget, &ScreenRecordShapeWidget::Sig_change_shape, this,
                &ScreenRecordPreviewWidget::Slot_change_shape);
    }
    qDebug() << "call ScreenRecordPreviewWidget::InitWidget";
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_TabletTracking);
    setMouseTracking(true);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("PW_ASSIST"));
    setStyleSheet(QStringLiteral("QWidget#PW_ASSIST {background:transparent;}"));
    m_dpi = dpi;
    m_btn_w = m_btn_h = int(dpi * 28);
    const QString style =
        QStringLiteral("QPushButton {background: transparent; border-radius: %1px; }").arg(int(dpi * 5));
    const QSize size(m_btn_w, m_btn_h);
    const QPair<QPushButton*, const char*> buttons[] = {{m_btn_resize, ":/Etc/masking_size"},
                                                        {m_btn_shape, ":/Etc/masking_shape"}};
    for (const auto& b : buttons) {
        const QPixmap icon = iUtil::GetSvgPixmap(QLatin1String(b.second), size, QPoint(0, 0), size);
        b.first->setGeometry(QRect(QPoint(0, 0), size));
        b.first->setStyleSheet(style);
        b.first->hide();
        b.first->setIcon(QIcon(icon));
        b.first->setIconSize(icon.isNull() ? size : icon.size());
        b.first->setMouseTracking(true);
    }
    m_shape_rect = shapeRect;
    m_use_shape_rect = useShapeRect;
    m_shape_mode = shape;
    m_margin = margin;
    installEventFilter(this);
    AdjustToPreviewRect(previewRect, false);
}

void ScreenRecordPreviewWidget::AdjustToPreviewRect(const QRect& previewRect, bool showButtons)
{
    const QRect frame = PreviewGeometry::assistGeometry(
        previewRect, m_use_shape_rect ? &m_shape_rect : nullptr, m_btn_w, m_margin, m_dpi);
    setGeometry(frame);
    if (m_use_shape_rect) {
        const int y = frame.height() - 2 * m_btn_h - m_margin;
        m_btn_resize->move(frame.width() - m_btn_w, y);
        m_btn_shape->move(frame.width() - m_btn_w, int(y - m_btn_h - 3 * m_dpi));
        m_btn_resize->raise();
        m_btn_shape->raise();
        m_btn_resize->show();
        m_btn_shape->show();
    }
    Slot_BtnShowHide(showButtons);
    m_image = QImage(frame.size(), QImage::Format_ARGB32);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlpha(1);
    m_image.fill(fill);
    update();
}

void ScreenRecordPreviewWidget::SetCursorResize(bool on)
{
    m_resize_mode = on;
    setCursor(on ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void ScreenRecordPreviewWidget::SetEdgeColor(const QColor& color)
{
    m_edge_color = color;
    update();
}

void ScreenRecordPreviewWidget::Slot_BtnResize()
{
    qDebug() << "call Slot_BtnResize()";
}

void ScreenRecordPreviewWidget::Slot_BtnShape()
{
    qDebug() << "call Slot_BtnShape()";
    if (!m_shape_widget) {
        qDebug() << "ERROR - m_shape_widget is invalid~";
        return;
    }
    m_shape_widget->InitWidget(m_dpi);
    m_shape_widget->SetShape(m_shape_mode);
    m_shape_dialog_open = true;
    Slot_BtnShowHide(false);
    m_shape_widget->ShowDlg(geometry());
    m_shape_dialog_open = false;
}

void ScreenRecordPreviewWidget::Slot_change_shape(int shape)
{
    qDebug() << "call Slot_change_shape | shape : " << shape << " | m_shape_mode : " << m_shape_mode;
    emit Sig_change_pw_shape(shape);
}

void ScreenRecordPreviewWidget::Slot_BtnShowHide(bool flag)
{
    if (m_shape_dialog_open || !flag) {
        m_btn_resize->hide();
        m_btn_shape->hide();
        return;
    }
    if (!m_btn_resize->isVisible() && !m_btn_shape->isVisible()) {
        m_btn_resize->raise();
        m_btn_shape->raise();
        m_btn_resize->show();
        m_btn_shape->show();
    }
}

bool ScreenRecordPreviewWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            qDebug() << "ScreenRecordPreviewWidget | eventFilter | MouseButtonPress | pos : "
                     << static_cast<QMouseEvent*>(event)->pos();
            emit Sig_PreviewOpencv_ToTop();
            break;
        case QEvent::MouseMove:
            if (!m_resize_mode && rect().contains(static_cast<QMouseEvent*>(event)->pos()))
                Slot_BtnShowHide(true);
            break;
        case QEvent::MouseButtonRelease:
            qDebug() << "ScreenRecordPreviewWidget | eventFilter | MouseButtonRelease | pos : "
                     << static_cast<QMouseEvent*>(event)->pos();
            emit Sig_PreviewOpencv_ToTop();
            break;
        case QEvent::Leave:
            if (!m_resize_mode) {
                qDebug() << "ScreenRecordPreviewWidget | eventFilter | QEvent::Leave";
                m_btn_resize->hide();
                m_btn_shape->hide();
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ScreenRecordPreviewWidget::paintEvent(QPaintEvent*)
{
    if (!m_use_shape_rect)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(rect(), m_image);
    p.setPen(Qt::NoPen);
    p.setBrush(m_edge_color);
    const QPointF c = QRectF(rect()).center();
    if (m_shape_mode == 1) {
        const double radius = m_margin + m_shape_rect.height() * 0.5;
        p.drawEllipse(c + QPointF(1, 1), radius, radius);
    } else if (m_shape_mode >= 2 && m_shape_mode <= 6) {
        QRectF r(QPointF(c.x() - m_shape_rect.width() * 0.5, c.y() - m_shape_rect.height() * 0.5),
                 QPointF(c.x() + m_shape_rect.width() * 0.5 + 1, c.y() + m_shape_rect.height() * 0.5 + 1));
        r.adjust(-m_margin, -m_margin, m_margin, m_margin);
        p.drawRoundedRect(r, 10 * m_dpi, 10 * m_dpi);
    }
}
