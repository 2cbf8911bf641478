#include "toolbar/BarToolGroup.h"

#include <QPushButton>

#include <utility>

void BarToolGroup::Init(const Buttons& buttons, Painter paint)
{
    m_buttons = buttons;
    m_paint = std::move(paint);
}

// ---- typed buttons ------------------------------------------------------------------

// Only the checked tool shows the pressed picture: a type chosen or restored
// for a tool that is not in use keeps its button plain.
int BarToolGroup::StateOf(const QPushButton* button)
{
    return button && button->isChecked() ? BarButtons::Pressed : BarButtons::Normal;
}

void BarToolGroup::SetTypes(int penType, int eraseType, int figureType)
{
    m_penType = penType;
    m_eraseType = eraseType;
    m_figureType = figureType;
}

// A pen, eraser or figure type outside its range has no key; its button keeps
// the picture it has.
void BarToolGroup::PaintTyped(QPushButton* button, const QString& key, int state) const
{
    if (!key.isEmpty())
        m_paint(button, key, state);
}

void BarToolGroup::SetPenType(int penType)
{
    m_penType = penType;
    PaintTyped(m_buttons.pen, PenKey(), StateOf(m_buttons.pen));
}

void BarToolGroup::SetEraseType(int eraseType)
{
    m_eraseType = eraseType;
    PaintTyped(m_buttons.erase, EraseKey(), StateOf(m_buttons.erase));
}

void BarToolGroup::SetFigureType(int figureType)
{
    m_figureType = figureType;
    PaintTyped(m_buttons.figure, FigureKey(), StateOf(m_buttons.figure));
}

// ---- checking ------------------------------------------------------------------------

QPushButton* BarToolGroup::Button(Tool tool) const
{
    QPushButton* const byTool[] = {nullptr,        m_buttons.pen,    m_buttons.erase,  m_buttons.select,
                                   m_buttons.zoom, m_buttons.figure, m_buttons.moveAll};
    return tool >= Pen && tool <= MoveAll ? byTool[tool] : nullptr;
}

bool BarToolGroup::IsChecked(Tool tool) const
{
    return Button(tool)->isChecked();
}

int BarToolGroup::CheckedSelectTool() const
{
    if (m_buttons.select->isChecked())
        return Select;
    if (m_buttons.moveAll->isChecked())
        return MoveAll;
    return 0;
}

void BarToolGroup::SetChecked(int tool, bool checkSelect)
{
    if (tool == Select)
        RememberRestoreTool(true);
    else if (tool == MoveAll)
        RememberRestoreTool(false);

    for (QPushButton* b : {m_buttons.pen, m_buttons.erase, m_buttons.zoom, m_buttons.figure})
        b->setChecked(false);
    if (tool != Select)
        m_buttons.select->setChecked(false);
    if (tool != MoveAll)
        m_buttons.moveAll->setChecked(false);

    const QString penKey = PenKey();
    const QString eraseKey = EraseKey();
    const QString figureKey = FigureKey();
    const QString select = QStringLiteral("Select");
    const QString zoom = QStringLiteral("Zoom");
    PaintTyped(m_buttons.pen, penKey, BarButtons::Normal);
    PaintTyped(m_buttons.erase, eraseKey, BarButtons::Normal);
    if (tool != Select)
        m_paint(m_buttons.select, select, BarButtons::Normal);
    m_paint(m_buttons.zoom, zoom, BarButtons::Normal);
    PaintTyped(m_buttons.figure, figureKey, BarButtons::Normal);
    m_paint(m_buttons.moveAll, m_moveAllKey, BarButtons::Normal);

    auto check = [this](QPushButton* button, const QString& key) {
        button->setChecked(true);
        PaintTyped(button, key, BarButtons::Pressed);
    };
    switch (tool) {
    case Pen:
        check(m_buttons.pen, penKey);
        break;
    case Eraser:
        check(m_buttons.erase, eraseKey);
        break;
    case Select:
        m_paint(m_buttons.select, select, BarButtons::Pressed);
        if (checkSelect)
            m_buttons.select->setChecked(true);
        break;
    case Zoom:
        check(m_buttons.zoom, zoom);
        break;
    case Figure:
        check(m_buttons.figure, figureKey);
        break;
    case MoveAll:
        check(m_buttons.moveAll, m_moveAllKey);
        break;
    default:
        break;
    }
}

// The tool that switching select or move-all off again gives back: the first
// checked button of the others.
void BarToolGroup::RememberRestoreTool(bool forSelect)
{
    const std::pair<QPushButton*, const char*> order[] = {
        forSelect ? std::make_pair(m_buttons.moveAll, "MoveAll") : std::make_pair(m_buttons.select, "Select"),
        {m_buttons.pen, "Pen"},
        {m_buttons.erase, "Eraser"},
        {m_buttons.figure, "Figure"},
        {m_buttons.zoom, "Zoom"}};
    for (const auto& entry : order) {
        if (entry.first->isChecked()) {
            m_restoreTool = QLatin1String(entry.second);
            return;
        }
    }
}

void BarToolGroup::RestoreTool()
{
    const std::pair<const char*, QPushButton*> buttons[] = {
        {"MoveAll", m_buttons.moveAll}, {"Select", m_buttons.select}, {"Pen", m_buttons.pen},
        {"Eraser", m_buttons.erase},    {"Figure", m_buttons.figure}, {"Zoom", m_buttons.zoom}};
    for (const auto& entry : buttons) {
        if (m_restoreTool == QLatin1String(entry.first)) {
            entry.second->click();
            return;
        }
    }
}

void BarToolGroup::SwitchedOff(Tool tool)
{
    RestoreTool();
    m_restoreTool = tool == MoveAll ? QStringLiteral("MoveAll") : QStringLiteral("Select");
}

// ---- colours ---------------------------------------------------------------------------

QPushButton* BarToolGroup::ColorButton(int which) const
{
    return which >= 1 && which <= 3 ? m_buttons.colors[which - 1] : nullptr;
}

int BarToolGroup::ColorCount() const
{
    int n = 0;
    while (n < 3 && m_buttons.colors[n])
        ++n;
    return n;
}

// A palette index outside the range keeps the button's key and picture.
void BarToolGroup::SetColorKeys(const int colorIndexes[3])
{
    for (int i = 0; i < ColorCount(); ++i) {
        const QString key = BarButtons::ColorKey(colorIndexes[i]);
        if (key.isEmpty())
            continue;
        m_colorKeys[i] = key;
        m_paint(m_buttons.colors[i], key, BarButtons::Normal);
    }
}

QString BarToolGroup::ColorKey(int which) const
{
    return which >= 1 && which <= 3 ? m_colorKeys[which - 1] : QString();
}

void BarToolGroup::SetColorChecked(int which)
{
    if (which < 1 || which > ColorCount())
        return;
    for (int n = 1; n <= ColorCount(); ++n) {
        const bool on = n == which;
        ColorButton(n)->setChecked(on);
        m_paint(ColorButton(n), m_colorKeys[n - 1], on ? BarButtons::Pressed : BarButtons::Normal);
    }
}

// A key for a colour the bar has no button for is kept all the same.
void BarToolGroup::SetColorIcon(int which, const QString& key)
{
    if (which < 1 || which > 3)
        return;
    m_colorKeys[which - 1] = key;
    if (QPushButton* button = ColorButton(which))
        m_paint(button, key, BarButtons::Pressed);
}

bool BarToolGroup::IsColorChecked(int which) const
{
    const QPushButton* button = ColorButton(which);
    return button && button->isChecked();
}
