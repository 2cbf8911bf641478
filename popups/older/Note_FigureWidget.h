#pragma once

#include "popups/older/ChoicePopup.h"

#include <QVector>

// The older figure popup: the thirteen figures of the figure numbering.
class Note_FigureWidget : public ChoicePopup
{
    Q_OBJECT

public:
    explicit Note_FigureWidget(QWidget* parent = nullptr);
    void InitWidget(double dpiRatio, int instance);
    void SetButtonDatas(const QVector<QString>* hintTexts);
    // Checks the button of that kind only.
    void setFigureBtn_Checked(const QString& kind);

signals:
    void Signal_setDrawKind(QString kind, int instance);

protected:
    void chosen(const Choice& choice) override;

private:
    const QVector<QString>* m_hints = nullptr;
};
