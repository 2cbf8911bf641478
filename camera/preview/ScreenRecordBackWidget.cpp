#include "camera/preview/ScreenRecordBackWidget.h"

#include <QDebug>
#include <QPainter>
#include <QRubberBand>

ScreenRecordBackWidget::ScreenRecordBackWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScreenRecordBackWidget"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
}

ScreenRecordBackWidget::~ScreenRecordBackWidget()
{
    delete m_rubber;
}

void ScreenRecordBackWidget::SetShapeRatio(int shape)
{
    m_minimum = PreviewGeometry::bandMinimum(shape, m_minimum);
}

void ScreenRecordBackWidget::InitWidget(double, const QRect& area)
{
    qDebug() << "call ScreenRecordPreviewWidget::InitWidget";
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("PW_BACK"));
    setStyleSheet(QStringLiteral("QWidget#PW_BACK {background:transparent;}"));
    setGeometry(area);
}

void ScreenRecordBackWidget::StartOper(const QRect&, const QRect& startArea, int margin, int shape)
{
    m_rtStartArea = startArea;
    m_top_left_pt = startArea.topLeft();
    m_margin = margin;
    m_shape = shape;
    delete m_rubber;
    m_rubber = new QRubberBand(QRubberBand::Rectangle);
    QPalette pal;
    pal.setBrush(QPalette::Highlight, QBrush(Qt::darkBlue));
    m_rubber->setPalette(pal);
    m_rubber->setGeometry(startArea);
    m_rubber->hide();
    m_rubber->setWindowFlags(Qt::WindowStaysOnTopHint);
    qDebug() << "StartOper | m_rubber : " << m_rubber->geometry()
             << " | ScreenRecordBackWidget : " << geometry();
    update();
    m_band = {true, startArea};
}

void ScreenRecordBackWidget::MoveOper(QPoint pointer)
{
    const PreviewGeometry::Band band =
        PreviewGeometry::moveBand(m_top_left_pt, pointer, m_margin, m_shape, m_minimum);
    if (!band.valid) {
        if (m_rubber)
            m_rubber->hide();
        m_band.valid = false;
        if (pointer.x() > m_top_left_pt.x())
            qDebug() << "ERROR | MoveOper | MIN SIZE " << m_minimum.width() << m_minimum.height();
        return;
    }
    m_band = band;
    if (m_rubber) {
        m_rubber->setGeometry(band.rect);
        m_rubber->show();
    }
}

void ScreenRecordBackWidget::EndOper()
{
    if (m_rubber)
        m_rubber->hide();
    const QRect f = PreviewGeometry::endBand(m_band, m_top_left_pt, m_margin, m_minimum);
    qDebug() << "EndOper | final_rt : " << m_band.rect.adjusted(m_margin, m_margin, -m_margin, -m_margin)
             << " | m_top_left_pt : " << m_top_left_pt;
    if (f.isNull()) {
        qDebug() << "EndOper | ERROR - Rubber band Rect is invalid~";
        return;
    }
    emit sig_final_rubber_rt(f);
}

void ScreenRecordBackWidget::HideRubber()
{
    if (m_rubber)
        m_rubber->hide();
}

void ScreenRecordBackWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
}
