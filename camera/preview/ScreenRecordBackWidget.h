#pragma once

#include "camera/preview/PreviewGeometry.h"

#include <QWidget>

class QRubberBand;

// A transparent window over an area in which the user draws a new rectangle
// for the picture-in-picture: it starts at a fixed top-left, follows the
// shape's aspect and is refused below the shape's minimum. A separate rubber
// band window shows it.
class ScreenRecordBackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ScreenRecordBackWidget(QWidget* parent = nullptr);
    ~ScreenRecordBackWidget() override;

    void SetShapeRatio(int shape);
    void InitWidget(double dpiRatio, const QRect& area);
    void StartOper(const QRect& window, const QRect& startArea, int margin, int shape);
    void MoveOper(QPoint pointer);
    void EndOper();
    void HideRubber();

    QRubberBand* rubber() const { return m_rubber; }
    bool isBandValid() const { return m_band.valid; }
    QSize minimum() const { return m_minimum; }

signals:
    void sig_final_rubber_rt(QRect rubber_rt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_rtStartArea;
    QPoint m_top_left_pt;
    int m_shape = 0;
    QSize m_minimum{50, 50};
    QRubberBand* m_rubber = nullptr;
    PreviewGeometry::Band m_band{true, QRect()};
    int m_margin = 3;
};
