#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QPushButton;
class ScreenRecordShapeWidget;

// The assist frame behind the shaped picture-in-picture: a translucent
// top-most window slightly larger than the visible shape that paints a ring
// in the edge colour around it and carries the resize and shape buttons.
class ScreenRecordPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ScreenRecordPreviewWidget(QWidget* parent = nullptr);
    ~ScreenRecordPreviewWidget() override;

    void InitWidget(double dpiRatio, const QRect& previewRect, const QRect& shapeRect, bool useShapeRect,
                    int shape, int margin);
    void AdjustToPreviewRect(const QRect& previewRect, bool showButtons);
    QPushButton* GetBtnResize() const { return m_btn_resize; }
    QPushButton* GetBtnShape() const { return m_btn_shape; }
    void SetCursorResize(bool on);
    void SetEdgeColor(const QColor& color);
    QColor edgeColor() const { return m_edge_color; }
    const QRect& shapeRect() const { return m_shape_rect; }
    int margin() const { return m_margin; }
    ScreenRecordShapeWidget* shapeWidget() const { return m_shape_widget; }

    int m_shape_mode = 0;
    bool m_shape_dialog_open = false;

public slots:
    void Slot_BtnResize();
    void Slot_BtnShape();
    void Slot_change_shape(int shape);
    void Slot_BtnShowHide(bool flag);

signals:
    void Sig_change_pw_shape(int shape);
    void Sig_PreviewOpencv_ToTop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    bool m_resize_mode = false;
    double m_dpi = 1.0;
    int m_btn_w = 28;
    int m_btn_h = 28;
    QRect m_shape_rect;
    bool m_use_shape_rect = false;
    int m_margin = 3;
    QColor m_edge_color{0x70, 0x70, 0x70};
    ScreenRecordShapeWidget* m_shape_widget = nullptr;
    QPushButton* m_btn_resize = nullptr;
    QPushButton* m_btn_shape = nullptr;
};
