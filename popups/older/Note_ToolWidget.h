#pragma once

#include "popups/older/ChoicePopup.h"

// The older geometry-tool chooser: ruler, protractor and compass.
class Note_ToolWidget : public ChoicePopup
{
    Q_OBJECT

public:
    explicit Note_ToolWidget(QWidget* parent = nullptr);
    void InitWidget(double dpiRatio);

signals:
    void Signal_setToolKind(QString tool);

protected:
    void chosen(const Choice& choice) override;
};
