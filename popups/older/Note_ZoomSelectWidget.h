#pragma once

#include "popups/older/ChoicePopup.h"

// The older zoom popup: fixed zooms, zoom in and out, rectangle zoom.
class Note_ZoomSelectWidget : public ChoicePopup
{
    Q_OBJECT

public:
    explicit Note_ZoomSelectWidget(QWidget* parent = nullptr);
    void InitWidget(double dpiRatio);

signals:
    void Signal_setZoomKind(QString kind, bool flag);

protected:
    void chosen(const Choice& choice) override;
};
