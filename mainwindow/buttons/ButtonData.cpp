#include "mainwindow/buttons/ButtonData.h"

#include <QStringList>

namespace ButtonSkins
{

void insertRow(ButtonTable& table, const QString& key, const QString& folder, const QString& image,
               const QString& toolTip, const QString& suffix)
{
    ButtonData row;
    row.name = key;
    row.folder = folder;
    row.imageNormal = image + QLatin1String("1");
    row.imageHover = image + QLatin1String("2");
    row.imagePressed = image + QLatin1String("3");
    row.toolTip = toolTip;
    row.extra = image + suffix;
    table.append(row);
}

QString styleSheet(const ButtonTable& table, const QString& key, QString& toolTip)
{
    for (const ButtonData& row : table) {
        if (row.name != key)
            continue;
        toolTip = row.toolTip;
        auto part = [&row](const char* state, const QString& picture) {
            return QString::fromLatin1("QPushButton%1 {border-image: url(:/%2/%3);}")
                .arg(QLatin1String(state), row.folder, picture);
        };
        QString sheet =
            part("", row.imageNormal) + part(":hover", row.imageHover) + part(":pressed", row.imagePressed);
        static const QStringList greyable = {"RecScreen", "PrevPage", "Mac", "Window", "Undo", "Redo"};
        if (key == QLatin1String("NextPage"))
            return sheet;
        if (greyable.contains(key))
            return sheet + part(":disabled", row.extra);
        if (key == QLatin1String("MoveAll"))
            sheet += part(":disabled", row.extra);
        return sheet + part(":checked", row.imagePressed);
    }
    return QString();
}

void fillMainTable(ButtonTable& table, const TextLookup& text)
{
    auto hint = [&text](int key) { return text(QStringLiteral("Hint"), key); };
    auto main = [&table](const QString& key, const QString& tip) {
        insertRow(table, key, QStringLiteral("MainBtn"), key, tip);
    };

    main("Menu", text("Menu", 826));
    main("Select", hint(936));
    main("Image", hint(957));
    main("ClipArt", hint(903));
    for (const char* key : {"Color1", "Color2", "Color3"})
        main(key, hint(963));
    main("Undo", hint(975));
    main("Redo", hint(976));
    main("Tool", text("Menu", 806));
    main("Zoom", hint(955));
    main("MoveAll", hint(960));
    main("Blind", text("Menu", 8063));
    main("Spot", text("Menu", 8061));
    main("Capture", hint(902));
    main("Record", hint(938));
    main("RecordStop", hint(940));
    main("PreviewHide", hint(988));
    main("PreviewShow", hint(987));
    main("MenuHide", hint(979));
    main("MenuShow", hint(980));
    main("BtnsShow", hint(981));
    main("PrevPage", hint(982));
    main("NextPage", hint(983));
    main("QuickAddPage", hint(984));
    main("AddPage", hint(985));
    main("PageList", text("Note List", 508));
    main("Close", text("Common", 4));
    main("RecordPause", hint(939));
    main("Mac", hint(951));
    main("Window", hint(951));
    main("PTMode", QStringLiteral("PT Mode"));

    // Families of five widths: key "ekFree5" has the pictures of "FreePen5".
    auto family = [&table](const QString& keyBase, const QString& folder, const QString& imageBase,
                           const QString& tip) {
        for (int digit : {1, 3, 5, 7, 9})
            insertRow(table, keyBase + QString::number(digit), folder, imageBase + QString::number(digit),
                      tip);
    };
    family("ekFree", "Pen", "FreePen", hint(923));
    family("ekBrush", "Pen", "BrushPen", hint(959));
    family("ekTrans", "Pen", "TransPen", hint(986));

    insertRow(table, "ekEraseAll", "Eraser", "EraserAll", hint(931));
    insertRow(table, "ekAreaEraser", "Eraser", "AreaEraserMain", hint(933));
    insertRow(table, "ekFreeEraser", "Eraser", "FreeEraserMain", hint(978));

    family("ekLine", "Figure", "FigureLine", hint(924));
    family("ekRect", "Figure", "FigureRect", hint(925));
    insertRow(table, "ekFillRect", "Figure", "FigureFillRectMain", hint(926));
    family("ekEllipse", "Figure", "FigureEllipse", hint(927));
    insertRow(table, "ekFillEllipse", "Figure", "FigureFillEllipseMain", hint(928));
    family("ekBArrow", "Figure", "FigureBArrow", hint(929));
    family("ekEArrow", "Figure", "FigureEArrow", hint(930));

    auto window = [&table](const QString& key, const QString& tip) {
        insertRow(table, key, QStringLiteral("Window"), key, tip);
    };
    window("MouseMode", hint(989));
    window("Screen", hint(1003));
    window("ScreenArea", hint(1004));
    window("Monitor", hint(1005));
    window("RecScreenW", text("Config", 358));
    window("ScreenBox_Move", hint(1006));
    window("ScreenBox_Close", text("Common", 4));

    insertRow(table, "RecScreen", "Record", "Screen", text("Config", 358));
    insertRow(table, "PauseWidget", "Record", "PauseWidget", hint(939));

    insertRow(table, "WhiteBoard", "Note", "New", hint(900));
    insertRow(table, "BlackBoard", "Note", "black", hint(946));
    insertRow(table, "MusicNote", "Note", "music", hint(947));
    insertRow(table, "EnglishNote", "Note", "english", hint(948));
    insertRow(table, "ManuScriptH", "Note", "manu", hint(949));
    insertRow(table, "GraphNote", "Note", "graph", hint(950));
}

} // namespace ButtonSkins
