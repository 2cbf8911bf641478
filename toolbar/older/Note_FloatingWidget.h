#pragma once

#include "popups/older/ChoicePopup.h"

#include <QVector>

class QPushButton;

// The older small floating bar: pen, select, eraser, colour, page and undo
// buttons. Its pictures come from the main window through Signal_SetBtn.
class Note_FloatingWidget : public ChoicePopup
{
    Q_OBJECT

public:
    explicit Note_FloatingWidget(QWidget* parent = nullptr);
    void InitWidget(double dpiRatio, const QVector<QString>* commonTexts, const QVector<QString>* hintTexts,
                    const QString& font, int fontSize);
    // name: "Pen", "Select", "Eraser", "PrevPage", "NextPage", "Undo", "Redo" or "Color1".
    void SetBtnImage(const QString& name, const QString& image);
    void SetBtnState(const QString& name, bool checked, bool disabled);
    void SetColorBtnStyle(int radiusX, int radiusY, int red, int green, int blue);
    // The move/close handle goes back to its move state.
    void InitMoveCloseLabel();
    bool isMoveState() const { return m_moveState; }

signals:
    void Signal_WidgetHideAll();
    void Signal_SetBtn(QPushButton* button, QString image);
    void Signal_Pen(int instance);
    void Signal_Object();
    void Signal_Eraser(int instance);
    void Signal_PrePage();
    void Signal_PostPage();
    void Signal_Undo();
    void Signal_Color();
    void Signal_Redo();

protected:
    void chosen(const Choice& choice) override;

private:
    bool m_moveState = true;
};
