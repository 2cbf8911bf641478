#pragma once

#include <QWidget>

class QSpinBox;

// A developer panel that retunes the floating bar's glide: the distance a drag
// must cover before the bar glides on, and the glide's duration in ms.
class ControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ControlWidget(QWidget* parent = nullptr);
    void InitWidget(double dpiRatio, int distance, int duration);

    int distance() const;
    int duration() const;

signals:
    void sig_floatingmenu_apply(int distance, int duration);

public slots:
    void slot_apply();

private:
    QSpinBox* m_distance = nullptr;
    QSpinBox* m_duration = nullptr;
};
