#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>

class QLabel;

// Dark, half-transparent layer over the desktop (mode 0) or over the main
// window (mode 1) on which a rectangle is dragged: the rectangle is a hole in
// the layer, outlined white. Release hides the layer and signals the
// rectangle; Escape cancels. The layer is drawn over a picture of what it
// covers, taken as it is shown, so it shows the same with or without a
// compositor.
class Note_CaptureAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_CaptureAreaWidget(QWidget* parent = nullptr);
    ~Note_CaptureAreaWidget() override;

    // Mode 0: the whole desktop.
    void InitWidget();
    // Mode 1: over `rect` (the main window, screen coordinates).
    void InitWidgetInQuenda(QRect rect);

    int captureMode() const { return m_nCaptureMode; }
    QRect selectRect() const { return m_select_rect; }
    QRect maskRect() const { return m_mask_rect; }
    bool pressed() const { return m_bPressed; }
    QLabel* frameLabel() const { return m_frame_label; }
    QLabel* barLabel() const;

signals:
    void Signal_GrabArea(QRect areaRect);
    void Signal_GrapAreaInQuenda(QRect areaRect);
    void Signal_ShowWinModeWidget();
    void Signal_ShowHiddenWidget();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setFullMask();
    void grabUnder();

    struct Form;
    std::unique_ptr<Form> ui;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QPoint m_start_pos;
    QPoint m_curr_pos;
    bool m_bPressed = false;
    QRect m_select_rect;
    int m_nCaptureMode = 0;
    QRect m_mask_rect;
    QRect m_frame_rect;
    int m_border = 2;
    QLabel* m_frame_label = nullptr;
    QPixmap m_under; // what the layer covers
};
