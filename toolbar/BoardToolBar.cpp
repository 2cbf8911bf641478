/*
 * Runs the buttons a board tool bar shares with its sibling bars: it wires their clicks, paints
 * their pictures from a key table, and turns presses into signals for the main window. The calls
 * have an order: SetUpForm hands over the buttons, InitWidget sets the scale and connects the
 * slots, and SetButtonDatas fills the table and paints. Tool and colour checks are left to
 * m_tools, which paints back through Paint, so its pictures take the same path as the bar's own.
 * That path ends in SetBtnStyle, which records in m_shown what each button shows, and SetRatio
 * repaints from that record.
 */
#include "toolbar/BoardToolBar.h"

#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigInfo.h"
#include "toolbar/BarButtonStyle.h"

#include <QDebug>
#include <QEvent>
#include <QPushButton>

// The pictures live in the tool bar library's own resources.
static void initToolbarResources()
{
    // The static makes the registration run once, however many bars are built. Resources in a
    // static library need this explicit call, because the linker may otherwise leave out the
    // object that registers them.
    static const bool done = [] {
        Q_INIT_RESOURCE(toolbar);
        return true;
    }();
    Q_UNUSED(done)
}

// The resources are registered here so that they are ready before any set-up call paints a button.
// The next-page key starts as the quick-add key, the same value SetButtonDatas gives it.
BoardToolBar::BoardToolBar(QWidget* parent, const Style& style)
    : QWidget(parent), m_style(style), m_sNextKey(style.quickAddKey)
{
    initToolbarResources();
}

BoardToolBar::~BoardToolBar() = default;

// Must run before InitWidget and SetButtonDatas, which both work on m_form. The buttons must
// already exist as children of the bar, since the loop below reaches only those present at this
// moment.
void BoardToolBar::SetUpForm(const Form& form, const QVector<QPushButton*>& keyClicks)
{
    m_form = form;
    m_keyClicks = keyClicks;
    BarToolGroup::Buttons tools;
    tools.select = form.select;
    tools.pen = form.pen;
    tools.erase = form.erase;
    tools.figure = form.figure;
    tools.zoom = form.zoom;
    tools.moveAll = form.moveAll;
    for (int i = 0; i < 3; ++i)
        tools.colors[i] = form.colors[i];
    // The group paints through the bar's own Paint, so its pictures get the bar's size and table
    // and are recorded for SetRatio. Capturing this is sound because m_tools is a member and lives
    // no longer than the bar.
    m_tools.Init(tools,
                 [this](QPushButton* button, const QString& key, int state) { Paint(button, key, state); });
    // A press on the bar, its gaps and backgrounds included, never draws on
    // the page below it.
    setAttribute(Qt::WA_NoMousePropagation);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Without focus, a press on the bar leaves keyboard focus where it was. WA_Hover makes Qt
        // send the HoverEnter and HoverLeave events that eventFilter waits for.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAttribute(Qt::WA_Hover);
        button->installEventFilter(this);
    }
}

// ---- set-up ---------------------------------------------------------------------

void BoardToolBar::InitWidget(double ratio, const QVector<QString>&, const QVector<QString>&,
                              const ConfigInfo* config, bool)
{
    m_ratio = ratio;
    // The bar keeps this pointer without owning it, so the config has to outlive the bar's use of
    // it. CameraFlag reads it afresh on each call and so follows later changes.
    m_config = config;
    // The cast cuts off the fraction: a ratio of 1.33 gives 53.2 and so 53 pixels. SetRatio uses
    // the same formula.
    m_nBtnWidth = int(40 * ratio);
    m_nBtnHeight = int(40 * ratio);

    using W = BoardToolBar;
    const Form& f = m_form;
    // The third colour, window-mode and page buttons are not in this list, so no click of theirs
    // is connected here.
    const std::pair<QPushButton*, void (W::*)()> wiring[] = {
        {f.menu, &W::OptMenu},           {f.select, &W::OptSelect},        {f.pen, &W::OptPen},
        {f.colors[0], &W::OptCol1},      {f.colors[1], &W::OptCol2},       {f.erase, &W::OptErase},
        {f.undo, &W::OptUndo},           {f.capture, &W::OptCapture},      {f.figure, &W::OptFigure},
        {f.zoom, &W::OptZoom},           {f.moveAll, &W::OptMoveAll},      {f.record, &W::OptRecord},
        {f.previewSH, &W::OptPreviewSH}, {f.recPause, &W::OptRecordPause}, {f.env, &W::OptEnv},
        {f.fileEnv, &W::OptFileEnv}};
    BarButtons::ConnectClicks(this, wiring);
    BarButtons::FixIconSize({f.env, f.fileEnv}, 24);
    InitOwnButtons();
}

// Needs the sizes InitWidget computed. The types go into the group first because PenKey, EraseKey
// and FigureKey are derived from them, and the table is filled before the first Paint because
// painting looks its pictures up there. Every shared button is painted Normal, whatever its check
// state.
void BoardToolBar::SetButtonDatas(const QVector<QString>& env, const QVector<QString>&,
                                  const QVector<QString>& menu, const QVector<QString>& hint, int penType,
                                  int eraseType, int figureType, int color1, int color2, int color3)
{
    m_tools.SetTypes(penType, eraseType, figureType);
    // The style has to supply fillTable, whose default is null. The callback gives it the text for
    // a group and key: Menu and ENV have their own lists and every other group reads the hints.
    // QVector::value yields an empty string for an index outside the list, so a short list costs a
    // text and not a crash.
    m_style.fillTable(m_vecBtnData, [&](const QString& group, int key) {
        if (group == QLatin1String("Menu"))
            return menu.value(LanguageTexts::indexOf(LangGroup::Menu, key));
        if (group == QLatin1String("ENV"))
            return env.value(LanguageTexts::indexOf(LangGroup::Env, key));
        return hint.value(LanguageTexts::indexOf(LangGroup::Hint, key));
    });

    const Form& f = m_form;
    Paint(f.menu, QStringLiteral("Menu"), BarButtons::Normal);
    Paint(f.select, QStringLiteral("Select"), BarButtons::Normal);
    Paint(f.pen, m_tools.PenKey(), BarButtons::Normal);
    qDebug() << metaObject()->className() << "::SetButtonDatas | colours :" << color1 << color2 << color3;
    // A bar without a third colour button ignores the third colour.
    const int colors[3] = {color1, color2, f.colors[2] ? color3 : -1};
    m_tools.SetColorKeys(colors);
    Paint(f.erase, m_tools.EraseKey(), BarButtons::Normal);
    Paint(f.undo, QStringLiteral("Undo"), BarButtons::Normal);
    Paint(f.capture, QStringLiteral("Capture"), BarButtons::Normal);
    Paint(f.figure, m_tools.FigureKey(), BarButtons::Normal);
    Paint(f.zoom, QStringLiteral("Zoom"), BarButtons::Normal);
    // The move-all, record, preview and next-page keys go back to their starting values here, so a
    // key set earlier through SetBtnChanged is lost when this runs again.
    m_tools.SetMoveAllKey(QStringLiteral("MoveAll"));
    Paint(f.moveAll, m_tools.MoveAllKey(), BarButtons::Normal);
    Paint(f.winMode, QStringLiteral("Window"), BarButtons::Normal);
    m_sRecordKey = QStringLiteral("Record");
    Paint(f.record, m_sRecordKey, BarButtons::Normal);
    Paint(f.recPause, QStringLiteral("RecordPause"), BarButtons::Normal);
    m_sPreviewKey = QStringLiteral("PreviewShow");
    Paint(f.previewSH, m_sPreviewKey, BarButtons::Normal);

    const int envSide = int(24 * m_ratio);
    m_sEnvKey = QStringLiteral("BtnEnv");
    PaintSized(f.env, m_sEnvKey, envSide, BarButtons::Normal);
    PaintSized(f.fileEnv, QStringLiteral("BtnFileEnv"), envSide, BarButtons::Normal);

    // Page buttons use the style's own side and not the tool-button size, so they go through
    // PaintSized.
    const int page = PageSide();
    PaintSized(f.prev, m_style.prevKey, page, BarButtons::Normal);
    m_sNextKey = m_style.quickAddKey;
    PaintSized(f.next, m_sNextKey, page, BarButtons::Normal);
    PaintSized(f.pageList, m_style.pageListKey, page, BarButtons::Normal);
    PaintSized(f.addPage, m_style.addPageKey, page, BarButtons::Normal);
    PaintOwnButtons();
}

// Ignores a ratio equal to the current one, zero or negative. The loop calls
// BarButtons::SetBtnStyle and not the member of that name, which would insert into m_shown while
// it is being iterated. Rounding the recorded size undoes the earlier truncation: a side of 24 at
// 1.3 was painted as 31 and recorded as about 23.85, which rounds back to 24 and gives 48 at a
// ratio of 2.
void BoardToolBar::SetRatio(double ratio)
{
    if (qFuzzyCompare(ratio, m_ratio) || ratio <= 0)
        return;
    m_ratio = ratio;
    m_nBtnWidth = int(40 * ratio);
    m_nBtnHeight = int(40 * ratio);
    // Every picture again at the new size, in the state it shows now.
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it)
        BarButtons::SetBtnStyle(m_vecBtnData, m_ratio, it.key(), int(qRound(it->width) * ratio),
                                int(qRound(it->height) * ratio), it->key, it->state);
    RatioChanged();
}

// ---- button table ---------------------------------------------------------------

QString BoardToolBar::GetBtnImagePath(const QString& key, int state, QString& toolTip) const
{
    return BarButtons::GetBtnImagePath(m_vecBtnData, key, state, toolTip);
}

// Remembers the last picture of each button, replacing the entry before it. The size is divided by
// the current ratio so that the record does not depend on scale. Painting a button past this
// method would leave m_shown stale, and the next SetRatio would bring the old picture back.
void BoardToolBar::SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key, int state)
{
    BarButtons::SetBtnStyle(m_vecBtnData, m_ratio, button, width, height, key, state);
    if (button)
        m_shown.insert(button, {key, state, width / m_ratio, height / m_ratio});
}

// A pen, eraser, figure or colour outside its range has no key; its button
// keeps the picture it has.
void BoardToolBar::Paint(QPushButton* button, const QString& key, int state)
{
    if (!key.isEmpty())
        SetBtnStyle(button, m_nBtnWidth, m_nBtnHeight, key, state);
}

// side is in pixels with the ratio already applied, as PageSide returns it; passing a design size
// would paint too small on a scaled bar.
void BoardToolBar::PaintSized(QPushButton* button, const QString& key, int side, int state)
{
    if (!key.isEmpty())
        SetBtnStyle(button, side, side, key, state);
}

// False until InitWidget has supplied a config.
bool BoardToolBar::CameraFlag() const
{
    return m_config && m_config->use_preview_recScreen;
}

// Gives the widget's position in the coordinates of the bar's parent. A button at (100, 5) on a
// bar at (300, 800) gives (400, 805). This holds only for direct children of the bar, as pos() is
// relative to the immediate parent.
QPoint BoardToolBar::ParentPos(QWidget* widget) const
{
    return widget->pos() + pos();
}

// ---- tool group ------------------------------------------------------------------------

void BoardToolBar::SetBtnChecked(int kind, bool checkSelect)
{
    qDebug() << metaObject()->className() << "::SetBtnChecked | kind :" << kind
             << "| checkSelect :" << checkSelect << "| erase type :" << m_tools.EraseType();
    // kind takes the numbers of BarToolGroup::Tool, which the slots below pass as plain literals:
    // 1 pen, 2 eraser, 3 select, 4 zoom, 5 figure, 6 move-all.
    m_tools.SetChecked(kind, checkSelect);
}

// The signal carries the select button's x in the parent's coordinates, even when kind stands for
// move-all.
void BoardToolBar::ChangeSelectBtn(const QString& kind, bool checkSelect)
{
    emit Signal_OptNewSelectBtn(m_form.select->x() + x(), kind);
    // Asked after the signal, so a check changed by a directly connected slot is taken into
    // account. With neither select nor move-all checked the result is 0 and nothing is checked
    // again. checkSelect matters only for select; move-all passes true.
    if (const int tool = m_tools.CheckedSelectTool())
        SetBtnChecked(tool, tool == BarToolGroup::Select ? checkSelect : true);
}

void BoardToolBar::SetPenType(int penType)
{
    qDebug() << metaObject()->className() << "::SetPenType |" << penType;
    m_tools.SetPenType(penType);
}

void BoardToolBar::SetEraseType(int eraseType)
{
    qDebug() << metaObject()->className() << "::SetEraseType |" << eraseType;
    m_tools.SetEraseType(eraseType);
}

void BoardToolBar::SetFigureType(int figureType)
{
    qDebug() << metaObject()->className() << "::SetFigureType |" << figureType;
    m_tools.SetFigureType(figureType);
}

void BoardToolBar::SetColorBtnChecked(int which)
{
    m_tools.SetColorChecked(which);
}

void BoardToolBar::SetColorIcon(int which, const QString& key)
{
    m_tools.SetColorIcon(which, key);
}

bool BoardToolBar::isColorBtnChecked(int which) const
{
    return m_tools.IsColorChecked(which);
}
bool BoardToolBar::isPenBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Pen);
}
bool BoardToolBar::isEraseBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Eraser);
}
bool BoardToolBar::isFigureBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Figure);
}
bool BoardToolBar::isSelectBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::Select);
}
bool BoardToolBar::isMoveAllBtnChecked() const
{
    return m_tools.IsChecked(BarToolGroup::MoveAll);
}

// ---- pictures and enabling --------------------------------------------------------------

void BoardToolBar::SetBtnChanged(int which, const QString& key)
{
    // The key is stored as well as painted, because hover and enabling later repaint from the
    // stored one. An empty key is stored too: the picture stays as it is, and hover then leaves
    // the button alone.
    switch (which) {
    case 1:
        m_sNextKey = key;
        qDebug() << metaObject()->className() << "::SetBtnChanged | next page :" << m_sNextKey;
        PaintSized(m_form.next, m_sNextKey, PageSide(), BarButtons::Normal);
        break;
    case 2:
        m_sRecordKey = key;
        Paint(m_form.record, m_sRecordKey, BarButtons::Normal);
        break;
    case 3:
        m_sPreviewKey = key;
        Paint(m_form.previewSH, m_sPreviewKey, BarButtons::Normal);
        break;
    case 4:
        m_tools.SetMoveAllKey(key);
        Paint(m_form.moveAll, key, BarButtons::Normal);
        break;
    default:
        break;
    }
}

// The button must not be null. Disabling repaints each time it is called, while enabling paints
// only on a real change.
void BoardToolBar::DisableButton(QPushButton* button, const QString& key, int side, bool disable)
{
    if (disable) {
        button->setEnabled(false);
        PaintSized(button, key, side, BarButtons::Disabled);
        return;
    }
    // A button that is already enabled may be showing its pressed or hover picture, which painting
    // Normal would wipe out.
    if (button->isEnabled())
        return;
    button->setEnabled(true);
    PaintSized(button, key, side, BarButtons::Normal);
}

void BoardToolBar::SetBtnDisable(int which, bool disable)
{
    // Move-all and preview pass their current keys, so a button whose picture was changed in the
    // meantime comes back with the new one.
    switch (which) {
    case 1:
        DisableButton(m_form.undo, QStringLiteral("Undo"), m_nBtnWidth, disable);
        break;
    case 2:
        DisableButton(m_form.prev, m_style.prevKey, PageSide(), disable);
        break;
    case 3:
        DisableButton(m_form.moveAll, m_tools.MoveAllKey(), m_nBtnWidth, disable);
        break;
    case 4:
        DisableButton(m_form.previewSH, m_sPreviewKey, m_nBtnWidth, disable);
        break;
    case 5:
        DisableButton(m_form.winMode, QStringLiteral("Window"), m_nBtnWidth, disable);
        break;
    default:
        break;
    }
}

// ---- keyboard and pen-button commands -----------------------------------------------------

int BoardToolBar::ColorCount() const
{
    // Counts on the first two colour buttons being present; KeyBtnClick dereferences each button
    // up to this count.
    return m_form.colors[2] ? 3 : 2;
}

// Commands 2 to 4 are handled here and never reach the click list. For the others, QVector::value
// returns null when the number is outside the list, so an unknown command or an empty entry does
// nothing.
void BoardToolBar::KeyBtnClick(int command)
{
    switch (command) {
    case 2:
        // Checked before the signal, the reverse of OptPen, so the main window finds the pen
        // checked as after a first press. The position is (0, 0) because no button was pressed.
        SetBtnChecked(1, true);
        emit Signal_Pen(0, 0);
        break;
    case 3:
        // The colour after the checked one, the last going round to the first.
        for (int n = 1; n <= ColorCount(); ++n) {
            // With no colour checked the loop ends without a change or a signal.
            if (m_form.colors[n - 1]->isChecked()) {
                // With three colours, 1 gives 1 % 3 + 1 = 2 and 3 gives 3 % 3 + 1 = 1; with two, 2
                // goes back to 1.
                const int next = n % ColorCount() + 1;
                SetColorBtnChecked(next);
                EmitColor(next, QPoint());
                // Leaving the loop here matters: the next pass would find the colour just checked
                // and step on again.
                break;
            }
        }
        break;
    case 4:
        SetBtnChecked(2, true);
        emit Signal_Erase(0, 0);
        break;
    default:
        // QAbstractButton::click() does nothing on a disabled button.
        if (QPushButton* button = m_keyClicks.value(command))
            button->click();
        break;
    }
}

// ---- button slots -------------------------------------------------------------------------

void BoardToolBar::EmitColor(int n, QPoint p)
{
    // Every number other than 1 and 2 ends up as the third colour, so callers must keep n between
    // 1 and 3.
    if (n == 1)
        emit Signal_Color1(p.x(), p.y());
    else if (n == 2)
        emit Signal_Color2(p.x(), p.y());
    else
        emit Signal_Color3(p.x(), p.y());
}

// Qt has toggled the button when the slot runs: checked means another colour
// was pressed, unchecked the active one again. The main window reads that
// state while it handles the signal; the button ends checked either way.
void BoardToolBar::OptColor(int n)
{
    QPushButton* button = m_form.colors[n - 1];
    // Read once, before the group and the main window get a chance to change the button.
    const bool switched = button->isChecked();
    if (switched)
        m_tools.SetColorChecked(n);
    qDebug().noquote() << QStringLiteral("colour button %1 checked").arg(n) << switched;
    // A default QPoint is (0, 0). It is sent only when the press switched colour and the style
    // asks for it; pressing the active colour again sends the button's real position.
    EmitColor(n, switched && m_style.colorSwitchAtOrigin ? QPoint() : ParentPos(button));
    // Pressing the active colour again has made Qt uncheck it, and this puts the check back once
    // the signal has been handled.
    button->setChecked(true);
}

void BoardToolBar::OptCol1()
{
    OptColor(1);
}

void BoardToolBar::OptCol2()
{
    OptColor(2);
}

void BoardToolBar::OptMenu()
{
    emit Signal_Menu();
}

void BoardToolBar::OptSelect()
{
    qDebug() << metaObject()->className() << "::OptSelect |" << m_form.select->isChecked();
    // Qt has already toggled the button, so checked means select was just switched on. Unchecked
    // means it was pressed off, and the group then goes back to the remembered tool.
    if (m_form.select->isChecked()) {
        SetBtnChecked(3, false);
        ChangeSelectBtn(QStringLiteral("ekSelect"), false);
    } else {
        m_tools.SwitchedOff(BarToolGroup::Select);
    }
}

void BoardToolBar::OptMoveAll()
{
    qDebug() << metaObject()->className() << "::OptMoveAll |" << m_form.moveAll->isChecked();
    // Works as in OptSelect, with move-all's own tool number and kind.
    if (m_form.moveAll->isChecked()) {
        SetBtnChecked(6, true);
        ChangeSelectBtn(QStringLiteral("ekMoveAll"), false);
    } else {
        m_tools.SwitchedOff(BarToolGroup::MoveAll);
    }
}

// The tool slots signal first and check afterwards: while the signal runs the
// main window reads the check state Qt gave the press (checked: a first press
// that selects; unchecked: the current tool pressed again, which opens its popup).
void BoardToolBar::OptPen()
{
    const QPoint p = ParentPos(m_form.pen);
    emit Signal_Pen(p.x(), p.y());
    // Also restores the check when the current pen was pressed again and Qt had toggled it off.
    SetBtnChecked(1, true);
}

// The main window checks the eraser itself.
void BoardToolBar::OptErase()
{
    const QPoint p = ParentPos(m_form.erase);
    emit Signal_Erase(p.x(), p.y());
}

void BoardToolBar::OptFigure()
{
    const QPoint p = ParentPos(m_form.figure);
    emit Signal_Figure(p.x(), p.y());
    SetBtnChecked(5, true);
}

void BoardToolBar::OptZoom()
{
    const QPoint p = ParentPos(m_form.zoom);
    emit Signal_Zoom(p.x(), p.y());
    SetBtnChecked(4, true);
}

void BoardToolBar::OptUndo()
{
    // Undo is an action and not a tool, so it sends its position and leaves the tool checks alone.
    const QPoint p = ParentPos(m_form.undo);
    emit Signal_Undo(p.x(), p.y());
}

void BoardToolBar::OptCapture()
{
    emit Signal_Capture();
}

void BoardToolBar::OptRecord()
{
    qDebug() << metaObject()->className() << "::OptRecord";
    const QPoint p = ParentPos(m_form.record);
    emit Signal_Record(p.x(), p.y());
}

void BoardToolBar::OptPreviewSH()
{
    emit Signal_PreviewSH(true);
}

void BoardToolBar::OptRecordPause()
{
    qDebug() << metaObject()->className() << "::OptRecordPause";
    emit Signal_RecordPause();
}

void BoardToolBar::OptEnv()
{
    qDebug() << metaObject()->className() << "::OptEnv";
    emit sig_env();
}

void BoardToolBar::OptFileEnv()
{
    qDebug() << metaObject()->className() << "::OptFileEnv";
    emit sig_file_env();
}

// ---- hover pictures -------------------------------------------------------------------------

bool BoardToolBar::OwnHover(QPushButton*, HoverRule&) const
{
    // Leaves rule untouched, so HoverFor goes on to the shared buttons.
    return false;
}

// Fills rule and returns true for a button it knows. The bar's own rule is asked first and can
// therefore replace the one for a shared button. A true result may still carry skip, which tells
// PaintHover to leave the picture alone.
bool BoardToolBar::HoverFor(QPushButton* b, HoverRule& rule) const
{
    if (OwnHover(b, rule))
        return true;
    const bool checked = b->isChecked();
    const bool disabled = !b->isEnabled();
    // Returns true so that each branch can fill the rule and return in one statement. An empty
    // key, as for a type out of range, turns into a skip.
    auto set = [&rule](const QString& key, int side, bool skip) {
        rule.key = key;
        rule.width = side;
        rule.height = side;
        rule.skip = skip || key.isEmpty();
        return true;
    };
    const Form& f = m_form;
    // These sides are computed as in SetButtonDatas, so a button keeps its size when its hover
    // picture comes and goes.
    const int env = int(24 * m_ratio);
    const int page = PageSide();
    const int bw = m_nBtnWidth;
    if (b == f.env)
        return set(m_sEnvKey, env, disabled);
    if (b == f.fileEnv)
        return set(QStringLiteral("BtnFileEnv"), env, disabled);
    if (b == f.prev)
        return set(m_style.prevKey, page, disabled);
    if (b == f.next)
        return set(m_sNextKey, page, false);
    if (b == f.pageList)
        return set(m_style.pageListKey, page, false);
    if (b == f.addPage)
        return set(m_style.addPageKey, page, false);

    const std::pair<QPushButton*, QString> always[] = {{f.menu, QStringLiteral("Menu")},
                                                       {f.capture, QStringLiteral("Capture")},
                                                       {f.record, m_sRecordKey},
                                                       {f.recPause, QStringLiteral("RecordPause")},
                                                       {f.previewSH, m_sPreviewKey}};
    for (const auto& a : always)
        if (b == a.first)
            return set(a.second, bw, false);

    // A checked tool or colour is skipped on entering and on leaving; otherwise moving the mouse
    // off it would paint Normal over its pressed picture.
    const std::pair<QPushButton*, QString> unlessChecked[] = {{f.select, QStringLiteral("Select")},
                                                              {f.zoom, QStringLiteral("Zoom")},
                                                              {f.pen, m_tools.PenKey()},
                                                              {f.erase, m_tools.EraseKey()},
                                                              {f.figure, m_tools.FigureKey()},
                                                              {f.colors[0], m_tools.ColorKey(1)},
                                                              {f.colors[1], m_tools.ColorKey(2)},
                                                              {f.colors[2], m_tools.ColorKey(3)}};
    // The third colour button is null on a bar with two colours, and such an entry is passed over.
    for (const auto& a : unlessChecked)
        if (a.first && b == a.first)
            return set(a.second, bw, checked);

    // Move-all can be both checked and disabled by SetBtnDisable, and either state keeps its
    // picture.
    if (b == f.moveAll)
        return set(m_tools.MoveAllKey(), bw, checked || disabled);
    if (b == f.undo)
        return set(QStringLiteral("Undo"), bw, disabled);
    if (b == f.winMode)
        return set(QStringLiteral("Window"), bw, disabled);
    return false;
}

// Expects a hover event: any type other than HoverEnter paints Normal. The hover picture is
// recorded like any other, so a SetRatio during hover repaints it as hovered.
void BoardToolBar::PaintHover(QPushButton* button, QEvent* event)
{
    HoverRule rule;
    if (HoverFor(button, rule) && !rule.skip)
        SetBtnStyle(button, rule.width, rule.height, rule.key,
                    event->type() == QEvent::HoverEnter ? BarButtons::Hover : BarButtons::Normal);
}

// The filter sits on every button found under the bar, but only direct children get hover pictures
// here. The event is passed to the base class and not consumed, so the button still handles it
// itself.
bool BoardToolBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && button->parentWidget() == this &&
        (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave))
        PaintHover(button, event);
    return QWidget::eventFilter(watched, event);
}
