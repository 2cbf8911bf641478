#include "toolbar/docked/DockedButtonTable.h"

#include "core/language/LanguageTexts.h"

namespace BarButtons
{

void FillDockedTable(ButtonTable& table, const TextLookup& text)
{
    // Key and base name are the same in every row of this bar.
    auto rows = [&](const char* folder, const char* group,
                    std::initializer_list<std::pair<const char*, int>> list) {
        for (const auto& r : list)
            InsertBtnData(table, QLatin1String(r.first), QLatin1String(folder), QLatin1String(r.first),
                          text(QLatin1String(group), r.second));
    };

    rows("MainBtn", "Menu", {{"Menu", 832}});
    rows("MainBtn", "Hint", {{"Select", 936}, {"Undo", 975}});
    rows("MainBtn", "Hint",
         {{"PrevPage", 982}, {"NextPage", 983}, {"QuickAddPage", 984}, {"PageList", 937}, {"AddPage", 985}});
    rows("MainBtn", "Hint",
         {{"Capture", 902}, {"Figure", 957}, {"Zoom", 955}, {"MoveAll", 960}, {"MoveZoom", 1006}});
    rows("MainBtn", "Menu", {{"Tool", 806}, {"Blind", 809}, {"Spot", 807}});
    rows("MainBtn", "Hint",
         {{"Record", 938},
          {"RecordStop", 940},
          {"RecordPause", 939},
          {"PreviewHide", 988},
          {"PreviewShow", 987}});
    rows("MainBtn", "Hint", {{"Window", 951}, {"Mac", 951}, {"RecordStopSQ", 940}, {"RecordStopEQ", 940}});
    for (int i = 0; i < 15; ++i) {
        const QString key = ColorKey(i);
        InsertBtnData(table, key, QStringLiteral("Color"), key, text(QStringLiteral("Hint"), 963));
    }
    rows("Pen", "Hint", {{"FreePenChk", 923}, {"BrushPenChk", 959}, {"TransPenChk", 986}});
    rows("Eraser", "Hint", {{"AreaEraserChk", 933}, {"FreeEraserChk", 978}});
    rows("Figure", "Hint",
         {{"FigureLineExt", 924},
          {"FigureDotLineExt", 1018},
          {"FigureRectExt", 925},
          {"FigureFillRectExt", 926},
          {"FigureEllipseExt", 927},
          {"FigureFillEllipseExt", 928},
          {"FigureBArrowExt", 929},
          {"FigureEArrowExt", 930}});
    rows("Figure", "Hint",
         {{"FigureTriangleExt", 1025},
          {"FigureFillTriangleExt", 1026},
          {"FigureRightTriangleExt", 1027},
          {"FigureFillRightTriangleExt", 1028},
          {"FigureSmartExt", 1024}});
    for (const auto& r : {std::make_pair("BtnEnv", 9094), std::make_pair("BtnFileEnv", 9095)})
        InsertBtnDataOver(table, QLatin1String(r.first), QStringLiteral("Env"), QLatin1String(r.first),
                          text(QStringLiteral("ENV"), r.second));
}

void FillPageBarTable(ButtonTable& table, const QVector<QString>& hint)
{
    const std::pair<const char*, int> rows[] = {
        {"PrevPage", 982}, {"NextPage", 983}, {"QuickAddPage", 984}, {"PageList", 937}, {"AddPage", 985}};
    for (const auto& r : rows)
        InsertBtnData(table, QLatin1String(r.first), QStringLiteral("MainBtn"), QLatin1String(r.first),
                      hint.value(LanguageTexts::indexOf(LangGroup::Hint, r.second)));
}

} // namespace BarButtons
