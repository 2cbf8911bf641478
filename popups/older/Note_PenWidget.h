#pragma once

#include "popups/older/ChoicePopup.h"

#include <QVector>

// The older pen popup: free pen, brush and highlighter, and five widths.
class Note_PenWidget : public ChoicePopup
{
    Q_OBJECT

public:
    explicit Note_PenWidget(QWidget* parent = nullptr);
    void InitWidget(double dpiRatio, int instance);
    void SetButtonDatas(const QVector<QString>* hintTexts);
    // Checks width n (1 to 5) and reports it with the popup's instance.
    void OptPenWidth(int n);
    void setFreePenBtn_Checked(bool checked);

signals:
    void Signal_setDrawKind(QString kind);
    void Signal_setPenWidth(int width, int instance);
    void Signal_setTrans(bool on);

protected:
    void chosen(const Choice& choice) override;

private:
    const QVector<QString>* m_hints = nullptr;
};
