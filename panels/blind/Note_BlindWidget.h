#pragma once

#include "panels/blind/BlindGeometry.h"

#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QSlider;

// A shade over the page whose four edges are pulled back by their handles.
class Note_BlindWidget : public QWidget
{
    Q_OBJECT
public:
    explicit Note_BlindWidget(QWidget* parent);

    void InitWidget(double dpiRatio, QVector<QString>* spotTexts, const QString& fontFamily, int fontSize);
    void SetBlindArea(int mode, int width, int height);
    // pos in the parent's coordinates; the edges belong to the blind.
    bool IsPointInBlind(QPoint pos) const;
    int GetBlindTrans() const;
    double opacity() const;

    QLabel* barTop = nullptr;
    QLabel* barBottom = nullptr;
    QLabel* barLeft = nullptr;
    QLabel* barRight = nullptr;
    QLabel* label_Top = nullptr;
    QLabel* label_Bottom = nullptr;
    QLabel* label_Left = nullptr;
    QLabel* label_Right = nullptr;
    QPushButton* btnCloseL = nullptr;
    QPushButton* btnCloseR = nullptr;
    QSlider* sliderTransL = nullptr;
    QSlider* sliderTransR = nullptr;
    QLabel* labelTransL = nullptr;
    QLabel* labelTransR = nullptr;

public slots:
    void sliderTransL_valueChanged(int value);
    void sliderTransR_valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Puts the widget, bars, handles and (optionally) the controls where the
    // geometry says.
    void Apply(bool controls);

    double m_dpiRatio = 1.0;
    int m_captionFontSize = 10;
    QVector<QString>* m_spotTexts = nullptr;
    int m_mode = 0;
    int m_width = 0;
    int m_height = 0;
    BlindGeometry m_geo{BlindGeometry::metrics(1.0)};
    QSize m_captionSize;
    int m_dragEdge = 0;
    bool m_bDrag = false;
    QPoint m_pressPoint;
    QRect m_pressGeometry;
    QGraphicsOpacityEffect* m_effect = nullptr;
    QMetaObject::Connection m_linkTransL, m_linkTransR;
};
