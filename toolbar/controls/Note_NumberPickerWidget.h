#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QLineEdit;

namespace Ui
{
class Note_NumberPickerWidget;
}

// Drum-style picker for an integer in a range: five numbers in a column,
// dragged up or down to step, the middle one tapped to type a number.
class Note_NumberPickerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_NumberPickerWidget(QWidget* parent = nullptr);
    ~Note_NumberPickerWidget() override;

    // Call once the control has its final size: the rows follow it.
    void InitWidget(const QString& family, int pointSize);
    // Callers that pass their DPI ratio too; the rows come from the size alone.
    void InitWidget(double dpi, const QString& family, int pointSize);
    void SetRange(int minimum, int maximum);
    void SetValue(int value);
    // false commits a number still being typed.
    void SetEditing(bool editing);

    int Value() const { return m_nValue; }
    int Minimum() const { return m_nMin; }
    int Maximum() const { return m_nMax; }
    QLineEdit* EditField() const { return m_pLineEdit; }
    const QVector<QRect>& DrawnRows() const { return m_rtDraw; }

public slots:
    void LineEditFinished();

signals:
    void ValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenEditField();

    Ui::Note_NumberPickerWidget* ui;
    QString m_strFont;
    int m_nFontSize = 0;
    int m_nMin = 1;
    int m_nMax = 1;
    int m_nValue = 1;
    QVector<QRect> m_rtRest;
    QVector<QRect> m_rtDraw;
    bool m_bPressed = false;
    QPoint m_ptAnchor;
    bool m_bTap = false;
    QLineEdit* m_pLineEdit = nullptr;
};
