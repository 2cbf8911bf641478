#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>

// A value animation that repaints its target widget on every step. A target
// that does not take the step (hidden or minimised) stops the animation.
class Animator : public QVariantAnimation
{
    Q_OBJECT
    Q_PROPERTY(QObject* targetObject READ targetObject WRITE setTargetObject)

public:
    Animator(QObject* target, QObject* parent = nullptr);
    ~Animator() override;

    QObject* targetObject() const;
    void setTargetObject(QObject* target);

protected:
    void updateCurrentValue(const QVariant& value) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    QPointer<QObject> m_target;
};

// A checkable button that turns every change of its checked state into
// stateChanged (2 checked, 0 unchecked) and a request to animate.
class SelectionControl : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SelectionControl(QWidget* parent = nullptr);

signals:
    void stateChanged(int state);

protected:
    void enterEvent(QEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;
    virtual void toggleState(Qt::CheckState state) = 0;

private:
    void announce();
};

// The animated on/off switch: a rounded track and a round thumb that slides
// between its ends while both change colour.
class Switch : public SelectionControl
{
    Q_OBJECT

public:
    explicit Switch(QWidget* parent = nullptr);

    void setDpiRatio(double ratio);
    double dpiRatio() const { return m_ratio; }
    // Shows `checked`'s look at once, without animating and without touching
    // the checked state.
    void initState(bool checked);

    QSize sizeHint() const override;

    // What the next paint uses; for callers that check the look.
    QColor trackColor() const;
    QColor thumbColor() const;
    int thumbPosition() const;
    const QPixmap& shadow() const { return m_shadow; }
    bool animating() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void toggleState(Qt::CheckState state) override;

private:
    void init();
    void buildShadow();

    int m_height = 40;
    QFont m_font;
    QMargins m_indicatorMargin;
    QColor m_thumbOnColor, m_trackOnColor, m_thumbOffColor, m_trackOffColor;
    QColor m_thumbDisabledColor, m_trackDisabledColor, m_textColor;
    double m_thumbOnOpacity = 1.0, m_trackOnOpacity = 1.0, m_thumbOffOpacity = 1.0, m_trackOffOpacity = 1.0;
    double m_thumbDisabledOpacity = 1.0, m_trackDisabledOpacity = 0.12, m_disabledTextOpacity = 0.26;
    QPixmap m_shadow;
    QPointer<Animator> m_thumbBrushAnimation;
    QPointer<Animator> m_trackBrushAnimation;
    QPointer<Animator> m_thumbPosAnimation;
    double m_ratio = 1.0;
};
