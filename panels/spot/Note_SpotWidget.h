/*
 * Declares a widget whose hole is described by a centre, a diameter and a shape, kept apart from
 * the controls that change them. Callers run InitWidget, then SetSpotArea, and can afterwards
 * query the hole or wait for Signal_SpotClose, which carries the settings at closing.
 */
#pragma once

#include "panels/spot/SpotGeometry.h"

#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QSlider;

// Shades the page except one movable hole, with two mirrored control groups
// for the shade's transparency, the hole's size and its shape.
class Note_SpotWidget : public QWidget
{
    Q_OBJECT
public:
    explicit Note_SpotWidget(QWidget* parent);

    void InitWidget(double dpiRatio, QVector<QString>* spotTexts, const QString& fontFamily, int fontSize);
    void SetSpotArea(int mode, int width, int height);
    bool IsPointInSpot(QPoint pos) const;
    int GetSpotTrans() const;
    int GetSpotSize() const;
    bool isCircleType() const;

    // Current hole, for the window's own checks.
    QPoint spotCentre() const { return QPoint(m_cx, m_cy); }
    // In pixels, after scaling: 340 on the size slider at a ratio of 1.5 gives 510 here, while
    // GetSpotSize still returns 340.
    int spotDiameter() const { return m_diameter; }
    double opacity() const;

    QPushButton* btnClose = nullptr;
    QLabel* label = nullptr;
    QSlider* sliderTransL = nullptr;
    QSlider* sliderTransR = nullptr;
    QSlider* sliderSizeL = nullptr;
    QSlider* sliderSizeR = nullptr;
    QLabel* labelTransL = nullptr;
    QLabel* labelTransR = nullptr;
    QLabel* labelSizeL = nullptr;
    QLabel* labelSizeR = nullptr;
    QLabel* labelShapeL = nullptr;
    QLabel* labelShapeR = nullptr;
    QPushButton* btnCircleL = nullptr;
    QPushButton* btnCircleR = nullptr;
    QPushButton* btnRectL = nullptr;
    QPushButton* btnRectR = nullptr;

public slots:
    void sliderTransL_valueChanged(int value);
    void sliderTransR_valueChanged(int value);
    void sliderSizeL_valueChanged(int value);
    void sliderSizeR_valueChanged(int value);
    void btnCircle_clicked();
    void btnRect_clicked();
    void spotClose();

signals:
    void Signal_SpotClose(int nSpotTrans, int nSpotSize, int nSpotType);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawMask();
    void SetShape(int shape);
    SpotGeometry::Layout CurrentLayout() const;

    double m_dpiRatio = 1.0;
    int m_e = 30;
    int m_captionFontSize = 10;
    // Not owned; InitWidget reads the captions through it and accepts null.
    QVector<QString>* m_spotTexts = nullptr;
    int m_mode = 0;
    int m_width = 0;
    int m_height = 0;
    int m_shape = 0; // 0 circle, 1 square
    int m_diameter = 340;
    // Centre of the hole in widget coordinates; a drag may carry it outside the area.
    int m_cx = 0;
    int m_cy = 0;
    bool m_bDrag = false;
    // Meaningful only while m_bDrag is set.
    QPoint m_lastDrag;
    // Null until InitWidget runs; later runs pass it back in for reuse.
    QGraphicsOpacityEffect* m_effect = nullptr;
    // setTwin cuts and renews these, so each must hold the current handle: a stale one would leave
    // the real link connected and let the twin call back.
    QMetaObject::Connection m_linkTransL, m_linkTransR, m_linkSizeL, m_linkSizeR;
};
