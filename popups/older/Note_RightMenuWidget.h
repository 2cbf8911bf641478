#pragma once

#include "popups/older/ChoicePopup.h"

#include <QVector>

// The older right-click menu: the commands on the page's objects.
class Note_RightMenuWidget : public ChoicePopup
{
    Q_OBJECT

public:
    explicit Note_RightMenuWidget(QWidget* parent = nullptr);
    void InitWidget(const QVector<QString>* popupTexts, double dpiRatio);

signals:
    void Signal_setRightMenuKind(QString kind);

protected:
    void chosen(const Choice& choice) override;
};
