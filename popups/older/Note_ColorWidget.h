#pragma once

#include "popups/older/ChoicePopup.h"

#include <QColor>

// The older colour popup: the fifteen palette colours, reported as colours.
class Note_ColorWidget : public ChoicePopup
{
    Q_OBJECT

public:
    explicit Note_ColorWidget(QWidget* parent = nullptr);
    void InitWidget(double dpiRatio, int instance);

signals:
    void Signal_setColor(QColor color);

protected:
    void chosen(const Choice& choice) override;
};
