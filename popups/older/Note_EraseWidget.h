#pragma once

#include "popups/older/ChoicePopup.h"

#include <QVector>

// The older eraser popup: area eraser and object eraser.
class Note_EraseWidget : public ChoicePopup
{
    Q_OBJECT

public:
    explicit Note_EraseWidget(QWidget* parent = nullptr);
    void InitWidget(double dpiRatio, int instance);
    void SetButtonDatas(const QVector<QString>* hintTexts, double dpiRatio);

signals:
    void Signal_setEraseKind(QString kind, int instance);

protected:
    void chosen(const Choice& choice) override;

private:
    const QVector<QString>* m_hints = nullptr;
};
