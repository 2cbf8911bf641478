/*
 * Builds the two older tool bars from tables of button names and turns each chosen button into a
 * signal. InitWidget hands the names to build, the setters find a button again by the same name,
 * and chosen compares that name to pick the signal. The bars do not load pictures or open popups
 * themselves; they ask for both by signal. InitWidget has to run before the setters can find a
 * button.
 */
#include "toolbar/older/Note_FloatingWidget.h"
#include "toolbar/older/Note_MultiWriteBtnsWidget.h"

#include "core/util/iUtil.h"

#include <QPushButton>

namespace
{

// These names are also the keys compared in chosen, so a name changed here must change there too,
// or its button would only emit Signal_WidgetHideAll.
const char* const kFloatingButtons[] = {"Pen", "Select", "Eraser", "Color1", "PrevPage",
                                        "NextPage", "Undo", "Redo"};
// In this bar's chosen, a name other than Pen, Eraser or Figure counts as a colour, which is how
// the three colour buttons share one signal.
const char* const kWriterButtons[] = {"Pen", "Eraser", "Color1", "Color2", "Color3", "Figure"};

} // namespace

// ---- older floating bar -------------------------------------------------------

Note_FloatingWidget::Note_FloatingWidget(QWidget* parent)
    : ChoicePopup(parent)
{
    // Its size at ratio 1: two rows of four buttons.
    resize(185, 95);
}

void Note_FloatingWidget::InitWidget(double dpiRatio, const QVector<QString>*, const QVector<QString>*,
                                     const QString&, int)
{
    QVector<Choice> choices;
    // Each button gets a group number of its own, 0 to 7, so no two buttons share a group.
    int group = 0;
    for (const char* name : kFloatingButtons)
        choices.append({QLatin1String(name), QLatin1String(name), group++});
    build(dpiRatio, 0, choices, 4);
}

void Note_FloatingWidget::SetBtnImage(const QString& name, const QString& image)
{
    // A name without a button is ignored; the receiver of the signal puts the picture on the
    // button.
    if (QPushButton* b = button(name))
        emit Signal_SetBtn(b, image);
}

// Since chosen unchecks the pressed button, this is how the main window shows a tool as selected
// afterwards.
void Note_FloatingWidget::SetBtnState(const QString& name, bool checked, bool disabled)
{
    if (QPushButton* b = button(name)) {
        b->setChecked(checked);
        b->setDisabled(disabled);
    }
}

void Note_FloatingWidget::SetColorBtnStyle(int radiusX, int radiusY, int red, int green, int blue)
{
    if (QPushButton* b = button(QStringLiteral("Color1")))
        b->setStyleSheet(iUtil::GetColorBtnStyle(radiusX, radiusY, red, green, blue));
}

void Note_FloatingWidget::InitMoveCloseLabel()
{
    m_moveState = true;
}

void Note_FloatingWidget::chosen(const Choice& choice)
{
    // Goes out before the tool's own signal, so that a popup opened in answer to that one is not
    // closed again by this one.
    emit Signal_WidgetHideAll();
    const QString& k = choice.kind;
    if (k == QLatin1String("Pen"))
        emit Signal_Pen(0);
    else if (k == QLatin1String("Select"))
        emit Signal_Object();
    else if (k == QLatin1String("Eraser"))
        emit Signal_Eraser(0);
    else if (k == QLatin1String("Color1"))
        emit Signal_Color();
    else if (k == QLatin1String("PrevPage"))
        emit Signal_PrePage();
    else if (k == QLatin1String("NextPage"))
        emit Signal_PostPage();
    else if (k == QLatin1String("Undo"))
        emit Signal_Undo();
    else if (k == QLatin1String("Redo"))
        emit Signal_Redo();
    // Commands keep no checked state; the main window sets it.
    button(k)->setChecked(false);
}

// ---- older writer bar ---------------------------------------------------------

Note_MultiWriteBtnsWidget::Note_MultiWriteBtnsWidget(QWidget* parent)
    : ChoicePopup(parent)
{
}

void Note_MultiWriteBtnsWidget::InitWidget(double dpiRatio, const QVector<QString>*, const QString&, int,
                                           int writer)
{
    // Kept because every signal of this bar carries the writer's number.
    m_writer = writer;
    QVector<Choice> choices;
    int group = 0;
    for (const char* name : kWriterButtons)
        choices.append({QLatin1String(name), QLatin1String(name), group++});
    build(dpiRatio, writer, choices, 6);
}

void Note_MultiWriteBtnsWidget::SetBtnImage(const QString& name, const QString& image)
{
    if (QPushButton* b = button(name))
        emit Signal_SetBtn(b, image);
}

void Note_MultiWriteBtnsWidget::SetColorBtn(QColor color)
{
    m_color = color;
    // QColor::name() gives the form #rrggbb, so pure red becomes #ff0000 and any transparency is
    // dropped.
    if (QPushButton* b = button(QStringLiteral("Color1")))
        b->setStyleSheet(QStringLiteral("QPushButton {background-color: %1;}").arg(color.name()));
}

void Note_MultiWriteBtnsWidget::chosen(const Choice& choice)
{
    QPushButton* b = button(choice.kind);
    // The point is in the coordinates of the bar's parent: a 40 by 40 button at (40, 0) in a bar
    // at (100, 900) gives (140, 939).
    const QPoint at = mapToParent(b->geometry().bottomLeft());
    // Read before the button is unchecked on the next line; otherwise the signals would carry
    // false every time.
    const bool checked = b->isChecked();
    b->setChecked(false);
    const QString& k = choice.kind;
    if (k == QLatin1String("Pen"))
        emit Signal_Pen(m_writer, checked, at);
    else if (k == QLatin1String("Eraser"))
        emit Signal_Eraser(m_writer, checked, at);
    else if (k == QLatin1String("Figure"))
        emit Signal_Figure(m_writer, checked, at);
    else
        emit Signal_Color(m_writer, checked, at);
}
