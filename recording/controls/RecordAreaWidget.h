#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>
#include <QWidget>

class CustomLabel;
class QLabel;
class QPushButton;

// The red frame around a rectangle of the desktop. In chooser mode (0) the
// user moves and resizes it and asks for the recording of what it frames; in
// edge mode (1) it is only a 4-px border just outside a rectangle being
// recorded, and clicks inside reach the windows below.
class RecordAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RecordAreaWidget(QWidget* parent = nullptr);
    ~RecordAreaWidget() override;

    // hint: the "Hint" texts of the language file.
    void InitWidget(int mode, double dpiRatio, const QVector<QString>& hint);
    void ResetDragState();
    void SetEdgeGeometry(const QRect& recorded);

    int mode() const { return m_mode; }
    QPushButton* recButton() const { return m_rec_btn; }
    QPushButton* exitButton() const { return m_exit_btn; }
    QPushButton* fullButton() const { return m_full_btn; }
    QLabel* centerLabel() const;
    CustomLabel* handleLabel(int handle) const { return m_handles[handle]; }

public slots:
    void Slot_ActivateSelf();
    void Slot_StartScreenRecord();
    void Slot_CloseSelf();
    void Slot_FullSize();

signals:
    void Signal_RecordAreaRectChanged(QRect rt);
    void Signal_ActivateWinModeFloating();
    void Signal_RecordAreaRectChangedNew(int mon_idx, QRect user_rt);
    void Signal_StartRecScreen(QRect rt);
    void Signal_ExitRecScreen();
    void Signal_FunctionLog_Count(int type);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RelocateControls();
    // Reports the rectangle with the monitor under its centre, when one is.
    void EmitRectChangedNew();
    int MonitorUnderCentre() const;

    bool m_bMove = false;
    QPoint m_ptPress;
    bool m_bEscape = false;
    int m_drag = -1; // the handle being dragged, -1 none
    int m_mode = 0;
    double m_dpiRatio = 1.0;
    QPoint m_ptOffset;
    QVector<QString> m_texts;

    CustomLabel* m_handles[8] = {};
    CustomLabel* m_center_label = nullptr;
    QLabel* m_back_label = nullptr;
    QPushButton* m_rec_btn = nullptr;
    QPushButton* m_exit_btn = nullptr;
    QPushButton* m_full_btn = nullptr;
};
