#include "popups/capture/Note_CaptureAreaWidget.h"

#include <QApplication>
#include <QBitmap>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

struct Note_CaptureAreaWidget::Form {
    QLabel* label_Bar = nullptr;

    void setupUi(QWidget* w)
    {
        if (w->objectName().isEmpty())
            w->setObjectName(QStringLiteral("Note_CaptureAreaWidget"));
        w->resize(400, 300);
        label_Bar = new QLabel(w);
        label_Bar->setObjectName(QStringLiteral("label_Bar"));
        label_Bar->setGeometry(60, 60, 271, 161);
        label_Bar->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 180);"));
        label_Bar->setAlignment(Qt::AlignCenter);
        QMetaObject::connectSlotsByName(w);
    }
};

Note_CaptureAreaWidget::Note_CaptureAreaWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Form>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("CaptureTool"));
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // Window opacity needs a compositor: the dimming is painted instead.

    m_frame_label = new QLabel(this);
    m_frame_label->setGeometry(0, 0, 0, 0);
    m_frame_label->setStyleSheet(
        QStringLiteral("QLabel {border: %1px solid rgb(255,255,255);}").arg(m_border));
    m_frame_label->hide();
}

Note_CaptureAreaWidget::~Note_CaptureAreaWidget() = default;

QLabel* Note_CaptureAreaWidget::barLabel() const
{
    return ui->label_Bar;
}

void Note_CaptureAreaWidget::InitWidget()
{
    m_nCaptureMode = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    QRect desktop;
    for (QScreen* s : screens)
        desktop = desktop.united(s->geometry());
    qDebug() << "call Note_CaptureAreaWidget::InitWidget() | screen_cnt : " << screens.size();
    qDebug() << "dw geo : " << desktop;
    QRect area;
    if (screens.size() == 1)
        area = QRect(QPoint(0, 0), QGuiApplication::primaryScreen()->geometry().size());
    else if (screens.size() >= 2)
        area = desktop;
    m_nWidth = area.width();
    m_nHeight = area.height();
    qDebug() << "InitWidget | m_nWidth : " << m_nWidth << " | m_nHeight : " << m_nHeight;
    setGeometry(area);
    ui->label_Bar->setGeometry(0, 0, m_nWidth, m_nHeight);
    ui->label_Bar->hide();
    setCursor(Qt::CrossCursor);
}

void Note_CaptureAreaWidget::InitWidgetInQuenda(QRect rect)
{
    m_nCaptureMode = 1;
    m_nWidth = rect.width();
    m_nHeight = rect.height();
    setGeometry(rect);
    ui->label_Bar->setGeometry(0, 0, m_nWidth, m_nHeight);
    ui->label_Bar->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 128);"));
    qDebug() << "call | InitWidgetInQuenda | " << geometry() << ui->label_Bar->geometry();
    setCursor(Qt::CrossCursor);
    if (isVisible()) {
        grabUnder();
        update();
    }
}

void Note_CaptureAreaWidget::grabUnder()
{
    m_under = QPixmap();
    if (m_nCaptureMode == 1 && parentWidget()) {
        // The window as the capture renders it.
        m_under = parentWidget()->grab(QRect(QPoint(0, 0), parentWidget()->size()));
        return;
    }
    const QRect area = geometry();
    if (QScreen* screen = QGuiApplication::screenAt(area.center())) {
        const QRect s = screen->geometry();
        m_under = screen->grabWindow(0, area.x() - s.x(), area.y() - s.y(), area.width(), area.height());
    }
}

void Note_CaptureAreaWidget::showEvent(QShowEvent* event)
{
    // Before the layer is on the screen: what lies under it.
    grabUnder();
    QWidget::showEvent(event);
}

void Note_CaptureAreaWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_under.isNull())
        p.drawPixmap(rect(), m_under);
    // As black at an opacity of 0.6 over the screen; in mode 1 the dark label
    // lies over it as well.
    p.fillRect(rect(), QColor(0, 0, 0, m_nCaptureMode == 1 ? 51 : 153));
}

void Note_CaptureAreaWidget::setFullMask()
{
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return;
    QBitmap bits(m_nWidth, m_nHeight);
    bits.fill(Qt::color1);
    setMask(bits);
}

void Note_CaptureAreaWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bPressed = true;
    m_start_pos = event->globalPos();
}

void Note_CaptureAreaWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bPressed)
        return;
    m_curr_pos = event->globalPos();
    const int left = qMin(m_start_pos.x(), m_curr_pos.x());
    const int top = qMin(m_start_pos.y(), m_curr_pos.y());
    const int w = qAbs(m_curr_pos.x() - m_start_pos.x());
    const int h = qAbs(m_curr_pos.y() - m_start_pos.y());

    m_mask_rect = QRect(mapFromGlobal(QPoint(left, top)), QSize(w, h));
    m_frame_rect = m_mask_rect.adjusted(-m_border, -m_border, m_border, m_border);
    m_frame_label->setGeometry(m_frame_rect);
    m_frame_label->show();

    // The dragged rectangle is a hole: the screen shows through it undimmed.
    if (m_nWidth > 0 && m_nHeight > 0) {
        QBitmap bits(m_nWidth, m_nHeight);
        bits.fill(Qt::color1);
        QPainter p(&bits);
        p.fillRect(m_mask_rect, Qt::color0);
        p.end();
        setMask(bits);
    }
    m_select_rect = QRect(left, top, w, h);
    update();
}

void Note_CaptureAreaWidget::mouseReleaseEvent(QMouseEvent*)
{
    if (m_frame_label->isVisible())
        m_frame_label->hide();
    if (!m_bPressed)
        return;
    m_bPressed = false;
    setFullMask();
    hide();
    if (m_nCaptureMode == 0) {
        emit Signal_GrabArea(m_select_rect);
    } else {
        const QRect mapped(mapFromGlobal(m_select_rect.topLeft()), m_select_rect.size());
        qDebug() << "Send Signal_GrapAreaInQuenda | " << m_select_rect << mapped;
        emit Signal_GrapAreaInQuenda(mapped);
    }
    m_select_rect = QRect(0, 0, 0, 0);
}

void Note_CaptureAreaWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return;
    qDebug() << "call Note_CaptureAreaWidget::keyPressEvent | ESC";
    // A drag cut short by Escape signals no rectangle.
    m_bPressed = false;
    m_frame_label->hide();
    setFullMask();
    hide();
    if (m_nCaptureMode == 0)
        emit Signal_ShowWinModeWidget();
    else
        emit Signal_ShowHiddenWidget();
}
