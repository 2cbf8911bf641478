#pragma once

// The transparent window over all screens on which window mode draws. It
// routes mouse, touch and tablet input to pointer slot 0 of its canvas and
// shows the canvas' layer; hidden in mouse mode, so clicks reach the desktop.

#include "windowmode/overlay/LabelState.h"
#include "windowmode/overlay/WinModeCanvas.h"

#include <QCursor>
#include <QWidget>

struct ConfigInfo;
class QRubberBand;

class Note_WindowModeDialog : public QWidget
{
    Q_OBJECT

public:
    explicit Note_WindowModeDialog(QWidget* parent = nullptr);
    ~Note_WindowModeDialog() override;

    void InitWidget(double dpiRatio);
    void SetConfig(const ConfigInfo* config) { m_config = config; }

    void SetEvent_Kind(int kind);
    int GetEvent_Kind() const { return m_canvas.kind; }
    void SetPenWidths(int freeWidth, int brushWidth, int highlighterWidth);
    void SetHighlighter(bool on) { m_canvas.highlighter = on; }
    bool IsHighlighter() const { return m_canvas.highlighter; }
    QColor PenColor() const { return m_canvas.penColour; }
    QColor HighlighterColor() const { return m_canvas.highlighterColour; }
    int FreePenWidth() const { return m_canvas.freeWidth; }
    int BrushPenWidth() const { return m_canvas.brushWidth; }
    int HighlighterWidth() const { return m_canvas.highlighterWidth; }
    // Pen cursor when true, the pen-less one otherwise.
    void SetCursorView(bool bView);

    void setTabletEnter();
    void setTabletLeave();
    bool TabletInProximity() const { return m_canvas.tablet.inProximity; }

    void MousePressOpt(int slot, int x, int y);
    void MouseMoveOpt(int slot, int x, int y);
    void MouseReleaseOpt(int slot, int x, int y);

    const WinModeCanvas& Canvas() const { return m_canvas; }
    QRubberBand* RubberBand() const { return m_rubberBand; }

public slots:
    void OptWriteMode();
    void OptMouseMode();
    void OptClose();
    void OptEraserAll(bool bChangePen);
    void OptEraserAll() { OptEraserAll(true); }
    void SetPenColor(QColor pencolor);

signals:
    void Signal_WidgetHideAll(QString notHide, int MenuLevel, int InstanceNum);
    void Signal_SetPen(int pen); // 1 write, 0 mouse
    // The way back to the board and the older bar's grip, heard by the
    // window; the bars raise their own, the overlay has no button for either.
    void Signal_MainDlgShow();
    void Signal_WinMode_LabelMode_Change(LabelState state);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    struct TouchSlot {
        int id = -1;
        bool used = false;
        QPointF pos;
    };
    static constexpr int kTouchSlots = 11;

    void Apply(const WinModeChange& change);
    void ReadSettings();
    void ApplyPenCursor();
    int TouchSlotFor(int id) const;
    void FreeTouchSlots();
    static int Now();

    WinModeCanvas m_canvas;
    const ConfigInfo* m_config = nullptr;
    double m_dpiRatio = 1.0;
    QCursor m_cursorPen;
    QCursor m_cursorCross;
    QCursor m_cursorHand;
    QCursor m_cursorEraserFree;
    QCursor m_cursorEraserArea;
    QCursor m_cursorPenless;
    QRubberBand* m_rubberBand = nullptr;
    bool m_touchActive = false;
    QPointF m_tabletPos; // current tablet sample
    double m_tabletPressure = 0.0;
    QPointF m_lastTabletPos; // the sample before it
    double m_lastTabletPressure = 0.0;
    TouchSlot m_touch[kTouchSlots];
};
