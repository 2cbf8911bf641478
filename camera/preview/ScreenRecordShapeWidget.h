#pragma once

#include <QDialog>

class QPushButton;

// The small modal chooser of the picture-in-picture's shape: six buttons
// that show their aspect. A click applies the shape at once; the dialog stays
// until its close button, and is dragged by its white panel.
class ScreenRecordShapeWidget : public QDialog
{
    Q_OBJECT

public:
    explicit ScreenRecordShapeWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio);
    void SetShape(int shape);
    // Centred on the screen holding the rectangle's centre, run modally; not
    // shown when no screen holds it.
    void ShowDlg(const QRect& near);
    QString GetBtnStyle(const QRect& rect, int kind, bool selected) const;
    void ResetBtnStyle();
    QPushButton* button(int shape) const; // 1..6, null otherwise
    QWidget* backWidget() const { return m_back; }

public slots:
    void slot_btn_exit();
    void slot_circle_1_1() { Choose(1); }
    void slot_rect_1_1() { Choose(2); }
    void slot_rect_16_9() { Choose(3); }
    void slot_rect_4_3() { Choose(4); }
    void slot_rect_9_16() { Choose(5); }
    void slot_rect_3_4() { Choose(6); }

signals:
    void Sig_change_shape(int shape);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Choose(int shape);

    bool m_dragging = false;
    QPoint m_press;
    double m_dpi = 1.0;
    QWidget* m_back = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_buttons[7] = {}; // by shape number
};
