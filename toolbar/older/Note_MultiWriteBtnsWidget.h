#pragma once

#include "popups/older/ChoicePopup.h"

#include <QColor>
#include <QPoint>
#include <QVector>

class QPushButton;

// The older bar of one writer in multi-writer mode: pen, eraser, three colours
// and figures. Each button asks the main window for that writer's popup.
class Note_MultiWriteBtnsWidget : public ChoicePopup
{
    Q_OBJECT

public:
    explicit Note_MultiWriteBtnsWidget(QWidget* parent = nullptr);
    void InitWidget(double dpiRatio, const QVector<QString>* hintTexts, const QString& font, int fontSize,
                    int writer);
    // name: "Pen", "Eraser", "Color1", "Color2", "Color3" or "Figure".
    void SetBtnImage(const QString& name, const QString& image);
    int writer() const { return m_writer; }
    QColor colorBtnColor() const { return m_color; }

public slots:
    // The colour chosen in the writer's colour popup goes on its colour button.
    void SetColorBtn(QColor color);

signals:
    void Signal_Pen(int writer, bool checked, QPoint at);
    void Signal_Color(int writer, bool checked, QPoint at);
    void Signal_Figure(int writer, bool checked, QPoint at);
    void Signal_Eraser(int writer, bool checked, QPoint at);
    void Signal_SetBtn(QPushButton* button, QString image);

protected:
    void chosen(const Choice& choice) override;

private:
    int m_writer = 1;
    QColor m_color;
};
