/*
 * Holds the side menu as data: where each row starts, which picture, text and sub-panel each
 * button has, and which widgets a recording locks. The tables refer to the same widgets by object
 * name, so a renamed or added button has to be changed in each of them. Pixel values are worked
 * out from the ratio on every call.
 */
#include "panels/menu/MenuLayout.h"

namespace
{

// A top edge as a count of entry heights A (40 u), gaps B (2 u), separator
// spaces L (21 u) and unscaled separator pixels.
struct TopTerms {
    const char* object;
    int a, b, l, px;
};

// Rows run from top to bottom, and contentsHeight relies on the last being the lowest.
// Btn_ImageLoad at ratio 1.5: 5 * 60 + 4 * 3 + 2 * 31.5 + 2 = 377.
const TopTerms kTops[] = {
    {"Btn_NewLecture", 0, 0, 0, 0}, {"Btn_Open", 1, 1, 0, 0},       {"Btn_Save", 2, 2, 0, 0},
    {"Btn_SaveAs", 3, 3, 0, 0},     {"line_1", 4, 3, 1, 0},         {"Btn_Office", 4, 3, 2, 2},
    {"Btn_ImageLoad", 5, 4, 2, 2},  {"Btn_PageExport", 6, 5, 2, 2}, {"line_5", 7, 5, 3, 2},
    {"Btn_WindowMode", 7, 5, 4, 4}, {"Btn_MultiWrite", 8, 6, 4, 4}, {"Btn_Upload", 9, 7, 4, 4},
    {"line_2", 10, 7, 5, 4},        {"Btn_Config", 10, 7, 6, 6},    {"Btn_Info", 11, 8, 6, 6},
    {"line_4", 12, 8, 7, 6},        {"Btn_Exit", 12, 8, 8, 8},
};

} // namespace

const QVector<MenuLayout::Entry>& MenuLayout::entries()
{
    static const QVector<Entry> list = {
        {"Btn_NewLecture", ":/MainMenu/NewLect", LangGroup::Menu, 800, {}},
        {"Btn_Open", ":/MainMenu/Open", LangGroup::Menu, 801, {}},
        {"Btn_Save", ":/MainMenu/Save", LangGroup::Menu, 802, {}},
        {"Btn_SaveAs", ":/MainMenu/SaveAs", LangGroup::Menu, 803, {}},
        {"Btn_Office", ":/MainMenu/PDFLoad", LangGroup::Menu, 827, "PDFLoad"},
        {"Btn_ImageLoad", ":/MainMenu/ImageLoad", LangGroup::Hint, 957, "ImageLoad"},
        {"Btn_PageExport", ":/MainMenu/PageExport", LangGroup::Menu, 828, "PageExport"},
        {"Btn_WindowMode", ":/MainMenu/WindowMode", LangGroup::Hint, 951, {}},
        {"Btn_MultiWrite", ":/MainMenu/MultiPanser", LangGroup::Menu, 813, "MultiWrite"},
        // The upload hub is reached from here.
        {"Btn_Upload", ":/MainMenu/Upload", LangGroup::Menu, 812, "Upload"},
        {"Btn_Config", ":/MainMenu/Config", LangGroup::Menu, 810, "Config"},
        {"Btn_Info", ":/MainMenu/Info", LangGroup::Config, 323, "Info"},
        {"Btn_Exit", ":/MainMenu/Exit", LangGroup::Menu, 811, {}},
    };
    return list;
}

// Must name the same buttons as the entries whose last field is filled, as nothing here derives
// one list from the other.
const QStringList& MenuLayout::subPanelButtons()
{
    static const QStringList list = {"Btn_Office", "Btn_ImageLoad", "Btn_PageExport", "Btn_MultiWrite",
                                     "Btn_Upload", "Btn_Config",    "Btn_Info"};
    return list;
}

QVector<MenuLayout::Row> MenuLayout::rows(double ratio)
{
    QVector<Row> out;
    // The sum is cut to whole pixels once, so rounding losses do not add up down the menu.
    for (const TopTerms& t : kTops)
        out.append({QString::fromLatin1(t.object),
                    int(t.a * 40 * ratio + t.b * 2 * ratio + t.l * 21 * ratio + t.px)});
    return out;
}

int MenuLayout::contentsHeight(double ratio)
{
    // At ratio 1 the last row starts at 672, to which one entry height and a fixed 20 pixels are
    // added.
    return rows(ratio).constLast().top + entryHeight(ratio) + 20;
}

QStringList MenuLayout::recordingLocked(brand::Code code)
{
    QStringList list = {"Btn_NewLecture", "Btn_Open",       "Btn_Save",   "Btn_SaveAs",
                        "Btn_PageExport", "Btn_WindowMode", "Btn_Config", "Btn_Exit"};
    // For two brands the info button is locked as well.
    if (code == brand::Code::Torva || code == brand::Code::Pellix)
        list << "Btn_Info";
    list << "label_PageExportNext"
         << "label_ConfigNext";
    return list;
}

int MenuLayout::windowModeIconSize(double ratio, brand::Code code)
{
    // At ratio 1.5 this gives 60 for the one brand with larger icons and 54 for the others.
    return int((code == brand::Code::Fendor ? 40 : 36) * ratio);
}
