#pragma once

#include <QGroupBox>
#include <QLabel>

class QPainter;
class QScrollBar;

// One handle of the record-area frame: the resize or move cursor of its cell.
class CustomLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CustomLabel(QWidget* parent = nullptr);

    void SetPosType(int type);
    int PosType() const { return m_nPosType; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_nPosType = 4;
};

// The camera preview's picture label, with four optional corner marks.
class CustomSizeLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CustomSizeLabel(QWidget* parent = nullptr);

    void SetCornerVisible(bool visible);
    QLabel* CornerMark(int i) const { return i >= 0 && i < 4 ? m_pCorner[i] : nullptr; }

    // The owner turns the marks on directly.
    bool m_bCorner = false;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Top left, top right, bottom left, bottom right.
    QLabel* m_pCorner[4] = {};
};

// A group box that lights up under the mouse; the choices of the monitor choosers.
class CustomGrpBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit CustomGrpBox(QWidget* parent = nullptr);

    static QString NormalStyle();
    static QString HoverStyle();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The page view scroll bars' chevrons, grip and page markers, painted over
// the standard look by the scroll bar's own paintEvent.
void PaintScrollBarMarks(QPainter& painter, const QScrollBar& bar);

// A soft shadow under a panel: a label of its own, lowered beneath the panel
// and shifted by `offset`, its picture drawn once. (A graphics effect on the
// panel's background would repaint the background whole at every update of a
// control above it and paint over the controls that were not updated.)
QLabel* AddPanelShadow(QWidget* panel, QPoint offset, int radius, int blur, const QColor& color);
