/*
 * Stateless helpers behind the options panel: they turn stored settings into control indexes,
 * supply style sheets and picture paths, and work out widget rectangles. A setting that no button
 * or combo entry stands for comes back as -1, so a caller can tell it from a real choice. Layout
 * places the widgets, and the rectangle it gives the reset button then decides how tall the scroll
 * contents are.
 */
#include "panels/options/OptionRules.h"

#include "core/records/EventKind.h"

namespace OptionRules
{

namespace
{
// Indexed by page value, in the same order as the cases of BoardStyle. A further board needs an
// entry here, a case there and a higher bound in PageButton.
const char* const kBoardColours[] = {"#FFFFFF", "#000000", "#194A39"};
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. A name's position is its pen-tip value: 3 gives LeftRect.
const QStringList& PenTipNames()
{
    static const QStringList names = {QStringLiteral("Default"), QStringLiteral("LeftEllipse"),
                                      QStringLiteral("RightEllipse"), QStringLiteral("LeftRect"),
                                      QStringLiteral("RightRect")};
    return names;
}

int PageButton(int page)
{
    return page >= 0 && page <= 2 ? page : -1;
}

int PenTipButton(int type)
{
    return type >= 0 && type <= 4 ? type : -1;
}

// The hover rule excludes the pressed state, which leaves the blue border to the pressed rule
// while the button is held down. An unknown page gets an empty sheet.
QString BoardStyle(int page)
{
    // The three looks differ only in their background and spacing.
    switch (page) {
    case 0:
        return QStringLiteral(
            "QPushButton { background-color: #FFFFFF ; border: 3px solid #808080; border-radius: "
            "4px;}QPushButton:hover:!pressed  {  background-color: #FFFFFF ; border: 3px solid "
            "#1B9E20; border-radius: 4px;}QPushButton:pressed             {  background-color: "
            "#FFFFFF ; border: 3px solid #1996F5; border-radius: 4px;}");
    case 1:
        return QStringLiteral(
            "QPushButton { background-color: #000000 ; border: 3px solid #808080; border-radius: "
            "4px;}QPushButton:hover:!pressed   {  background-color: #000000 ; border: 3px solid "
            "#1B9E20; border-radius: 4px;}QPushButton:pressed              {  background-color: "
            "#000000 ; border: 3px solid #1996F5; border-radius: 4px;}");
    case 2:
        return QStringLiteral(
            "QPushButton { background-color: #194A39 ; border: 3px solid #808080; border-radius: "
            "4px;}QPushButton:hover:!pressed {  background-color: #194A39 ; border: 3px solid "
            "#1B9E20; border-radius: 4px;}QPushButton:pressed             {  background-color: "
            "#194A39 ; border: 3px solid #1996F5; border-radius: 4px;}");
    default:
        return QString();
    }
}

QString BoardSelectedStyle(int page)
{
    // This check also keeps the index into kBoardColours within 0..2.
    if (PageButton(page) < 0)
        return QString();
    // With no hover or pressed rule, the selected board keeps its blue border whatever the pointer
    // does.
    return QStringLiteral(
               "QPushButton { background-color: %1 ; border: 3px solid #1996F5; border-radius: 4px;}")
        .arg(QLatin1String(kBoardColours[page]));
}

bool IsBoardStyleName(const QString& name)
{
    return name == QLatin1String("WhiteBoardStyle") || name == QLatin1String("BlackBoardStyle") ||
           name == QLatin1String("ChalkBoardStyle");
}

int ComboIndex(int menuLocation)
{
    return menuLocation >= 1 && menuLocation <= 6 ? menuLocation - 1 : -1;
}

// Inverse of ComboIndex for 0..5. A combo with nothing selected reports -1, which becomes location
// 0, and ComboIndex turns that back into -1.
int MenuLocation(int comboIndex)
{
    return comboIndex + 1;
}

// Index 4 is menu location 5.
bool FloatingMoveEnabled(int comboIndex)
{
    return comboIndex == 4;
}

// Rows are appended without looking for an existing key; on a duplicate, BtnImagePath keeps
// answering from the earlier row. The initialiser is positional, so its order must follow the
// fields of ButtonData.
void InsertBtnImageInfo(ButtonTable& table, const QString& key, const QString& folder, const QString& image,
                        const QString& tooltip, const QString& extra)
{
    table.append({key, folder, image + QLatin1Char('1'), image + QLatin1Char('2'), image + QLatin1Char('3'),
                  image, tooltip, extra});
}

QString BtnImagePath(const ButtonTable& table, const QString& key, int state)
{
    for (const ButtonData& row : table) {
        if (row.name != key)
            continue;
        QString image;
        switch (state) {
        case 0:
            image = row.imageDisabled;
            break;
        case 1:
            image = row.imageNormal;
            break;
        case 2:
            image = row.imageHover;
            break;
        case 3:
            image = row.imagePressed;
            break;
        // A state outside 0..3 ends the search at once, even if a later row has the same key.
        default:
            return QString();
        }
        // The two-argument form of arg replaces both markers in one pass, so a percent sign in the
        // folder name is not taken for a marker.
        return QStringLiteral(":/%1/%2").arg(row.folder, image);
    }
    return QString();
}

QHash<QString, QRect> Layout(int w, double r, int f)
{
    // Each scaled length is cut to whole pixels separately, so a sum of scaled parts can be
    // smaller than the scaled sum. At r = 1.25, u(787) + u(54) + u(18) is 983 + 67 + 22 = 1072,
    // while u(859) is 1073.
    auto u = [r](double n) { return int(n * r); };
    QHash<QString, QRect> g;
    g.insert(QStringLiteral("Frame_Logo"), QRect(u(20), u(10), u(165), u(54)));
    g.insert(QStringLiteral("Btn_MenuClose"), QRect(u(10), u(20) + u(54), u(32), u(32)));
    g.insert(QStringLiteral("label_Menu"), QRect(u(14), u(25), w - u(28), u(32)));

    const int b = u(40);
    g.insert(QStringLiteral("label_page"), QRect(0, 0, w - u(18), b));
    g.insert(QStringLiteral("Btn_Page1"), QRect(f, u(40), b, b));
    g.insert(QStringLiteral("Btn_Page2"), QRect(u(88), u(40), b, b));
    g.insert(QStringLiteral("Btn_Page3"), QRect(u(146), u(40), b, b));
    g.insert(QStringLiteral("label_PenTip"), QRect(0, u(95), w - u(18), b));
    const char* const tips[] = {"Btn_Default", "Btn_LEllipse", "Btn_REllipse", "Btn_LRect", "Btn_RRect"};
    // The first column starts at the font-size inset f, which is not scaled here; the other
    // columns are scaled offsets.
    const int tipX[] = {f, u(88), u(146), u(204), u(262)};
    for (int i = 0; i < 5; ++i)
        g.insert(QLatin1String(tips[i]), QRect(tipX[i], u(135), b, b));
    g.insert(QStringLiteral("label_MenuLocation"), QRect(0, u(205), w / 2, b));
    g.insert(QStringLiteral("comboBox"), QRect(w / 2, u(205), w / 2 - u(30), b));

    // Switch rows: title, switch at the right edge, value text, note.
    const int switchX = w - u(10) - u(60);
    struct Row {
        const char* title;
        const char* sw;
        const char* value;
        const char* note;
        double y;
        double noteWidth;
        double noteHeight;
    };
    // Offsets are for a ratio of 1. The first row has its title and switch at 275, its value text
    // at 315 and its note from 333 to 387.
    const Row rows[] = {
        {"label_pen_fix", "switch_pen_fix", "label_pen_fixData", "label_pen_fixData_2", 275, 40, 54},
        {"label_FloatingMove", "switch_FloatingMove", "label_FMOption", "label_FMInfo", 405, 100, 54},
        {"label_AutoAllClear", "switch_AutoAllClear", "label_AACOption", "label_AACInfo", 514, 100, 72},
        {"label_Clear", "switch_Clear", "label_ClearData", nullptr, 641, 0, 0},
    };
    for (const Row& row : rows) {
        g.insert(QLatin1String(row.title), QRect(0, u(row.y), w - u(70), b));
        g.insert(QLatin1String(row.sw), QRect(switchX, u(row.y), u(60), b));
        g.insert(QLatin1String(row.value), QRect(f, u(row.y + 40), w - u(60), u(18)));
        // The last row has no note, and its null name must not reach the insert.
        if (row.note)
            g.insert(QLatin1String(row.note),
                     QRect(f, u(row.y + 58), w - u(row.noteWidth), u(row.noteHeight)));
    }
    g.insert(QStringLiteral("Btn_SelectMonitor"), QRect(u(18), u(729), w - u(36), u(46)));
    const QRect note(f, u(787), w - u(60), u(54));
    g.insert(QStringLiteral("label_SelectMonitorData"), note);
    // Placed from the note's actual rectangle, so the gap stays u(18) whatever the rounding above.
    g.insert(QStringLiteral("Btn_Init"), QRect(u(18), note.y() + note.height() + u(18), w - u(36), u(46)));
    return g;
}

QRect ScrollAreaRect(int w, int h, double r)
{
    // The two parts are truncated separately: at r = 1.75 the top is 99 + 31 = 130, not 131.
    const int top = int(57 * r) + int(18 * r);
    return QRect(0, top, w, h - top);
}

QRect ScrollContentsRect(int w, double scrollBarWidth, double r, const QRect& initButton)
{
    // The 20 pixels under the reset button are not scaled. With the button at y 859 and 46 high,
    // the contents are 925 high.
    return QRect(0, 0, int(w - scrollBarWidth - 2 * r), initButton.y() + initButton.height() + 20);
}

Values FromConfig(const ConfigInfo& c)
{
    // Values are copied without a range check; PageButton, PenTipButton and ComboIndex deal with
    // unknown ones.
    Values v;
    v.basePage = c.BasePage;
    v.penTip = c.PentipType;
    v.menuLocation = c.menu_location;
    v.floatingMove = c.floating_move;
    v.autoAllClear = c.AutoAllClear;
    v.clearCheck = c.erase;
    v.zoomPenThickFix = c.ZoomPenThickFix;
    v.cursor = c.cursor;
    v.dual = c.dual;
    v.multiWrite = c.UseMultiWrite;
    return v;
}

CursorView CursorViewFor(bool windowMode, bool laser, int penKind)
{
    // The laser flag counts only after window mode and a freehand or brush pen are established;
    // otherwise the answer is None.
    if (!windowMode || (penKind != ekFree && penKind != ekBrush))
        return CursorView::None;
    return laser ? CursorView::Laser : CursorView::Overlay;
}

} // namespace OptionRules
