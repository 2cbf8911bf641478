#include "core/brand/Brand.h"

#include <QStandardPaths>

#include <array>

namespace brand
{

namespace
{

struct Filters {
    const char* open;
    const char* save;
    const char* projectExt;
    const char* contents;
    const char* contentsExt;
};

const Filters kVistrelFilters{"Vistrel project file (*.qdk *.qds)", "Vistrel project file (*.qdk)", ".qdk",
                              "Vistrel contents file (*.qdc)", ".qdc"};
const Filters kQuendaFilters{"Quenda project file (*.qdk *.qds)", "Quenda project file (*.qdk)", ".qdk",
                             "Quenda contents file (*.qdc)", ".qdc"};
const Filters kInkraFilters{"Inkra project file (*.ikw *.ikp)", "Inkra project file (*.ikw)", ".ikw",
                            "Inkra contents file (*.qdc)", ".qdc"};
const Filters kGravisFilters{"Gravis project file (*.qdk *.qds)", "Gravis project file (*.qdk)", ".qdk",
                             "Gravis contents file (*.qdc)", ".qdc"};
const Filters kSkivaFilters{"Skiva project file (*.qdk *.qds)", "Skiva project file (*.qdk)", ".qdk",
                            "Skiva contents file (*.qdc)", ".qdc"};
const Filters kFoliaFilters{"Folia Pro (*.fop)", "Folia Pro (*.fop)", ".fop", "Folia Pro Video (*.fov)",
                            ".fov"};
const Filters kBriskoFilters{"Brisko project file (*.qdk *.qds)", "Brisko project file (*.qdk)", ".qdk",
                             "Brisko contents file (*.qdc)", ".qdc"};

struct Folders {
    const char* settingsFile;
    const char* base;
    const char* projects;
    const char* contents;
    const char* savedNotes;
};

const Folders kVistrelFolders{"VISTREL/Vistrel/Config.ini", "/Vistrel", "/Vistrel_Prj", "/Vistrel_Contents",
                              "/Vistrel_Saved_Notes"};
const Folders kQuenda5LFolders{"TORVA/Quenda5L/Config.ini", "/Quenda5L", "/Quenda_Prj", "/Quenda_Contents",
                               "/Quenda_Saved_Notes"};
const Folders kQuenda5PFolders{"TORVA/Quenda5P/Config.ini", "/Quenda5P", "/Quenda_Prj", "/Quenda_Contents",
                               "/Quenda_Saved_Notes"};
const Folders kOskaFolders{"oska/Quenda5/Config.ini", "/Quenda5", "/Quenda_Prj", "/Quenda_Contents",
                           "/Quenda_Saved_Notes"};
const Folders kInkraFolders{"Fendor/Inkra/Config.ini", "/Inkra", "/Inkra_Prj", "/Inkra_Contents",
                            "/Inkra_Saved_Notes"};
const Folders kGravisFolders{"Merid/Gravis/Config.ini", "/Gravis", "/Gravis_Prj", "/Gravis_Contents",
                             "/Gravis_Saved_Notes"};
const Folders kSkivaFolders{"Ramsel/Skiva/Config.ini", "/Skiva", "/Skiva_Prj", "/Skiva_Contents",
                            "/Skiva_Saved_Notes"};
const Folders kFoliaFolders{"Zentrik/Folia Pro/Config.ini", "/Folia Pro", "/Folia Pro", "/Folia Pro Video",
                            "/Folia Pro"};
const Folders kBriskoFolders{"Torva/Brisko/Config.ini", "/Brisko", "/Brisko_Prj", "/Brisko_Contents",
                             "/Brisko_Saved_Notes"};

BrandInfo makeRow(Code code, const char* codeName, const char* key, const char* title, const Filters& f,
                  const Folders& d)
{
    BrandInfo b;
    b.code = code;
    b.codeName = QString::fromLatin1(codeName);
    b.instanceKey = QString::fromUtf8(key);
    b.windowTitle = QString::fromUtf8(title);
    b.openFilter = QString::fromUtf8(f.open);
    b.saveFilter = QString::fromUtf8(f.save);
    b.projectExt = QString::fromUtf8(f.projectExt);
    b.contentsFilter = QString::fromUtf8(f.contents);
    b.contentsExt = QString::fromUtf8(f.contentsExt);
    b.settingsFile = QString::fromUtf8(d.settingsFile);
    b.baseFolder = QString::fromUtf8(d.base);
    b.projectsFolder = QString::fromUtf8(d.projects);
    b.contentsFolder = QString::fromUtf8(d.contents);
    b.savedNotesFolder = QString::fromUtf8(d.savedNotes);

    switch (code) {
    case Code::Fendor:
        b.projectTypes = QStringList{QStringLiteral("ikw"), QStringLiteral("ikp")};
        break;
    case Code::Zentrik:
        b.projectTypes = QStringList{QStringLiteral("qdk"), QStringLiteral("fop")};
        break;
    default:
        b.projectTypes = QStringList{QStringLiteral("qdk")};
        break;
    }
    // The older project kind the open dialog lists also opens from the command line.
    if (b.openFilter.contains(QLatin1String("*.qds")))
        b.projectTypes << QStringLiteral("qds");
    b.contentsTypes = QStringList{QStringLiteral("qdc"), QStringLiteral("fov")};

    const bool quendaNotes = code == Code::Torva || code == Code::TorvaL || code == Code::TorvaP;
    b.notesFolderName = quendaNotes ? QStringLiteral("/Quenda Notes") : QStringLiteral("/Vistrel Notes");

    const QString qwidget = QStringLiteral("QWidget");
    const QString qtWindow = QStringLiteral("Qt5QWindowIcon");
    switch (code) {
    case Code::Moranti:
        b.penDriver = {qwidget, QStringLiteral("Lumet")};
        break;
    case Code::Merid:
        b.penDriver = {qwidget, QStringLiteral("Olvex")};
        break;
    case Code::Fendor:
        b.penDriver = {qwidget, QStringLiteral("Stylor")};
        b.penDriver2 = {qtWindow, QStringLiteral("Stylor 3.0 DualDriver")};
        break;
    case Code::Norda:
        b.penDriver = {qwidget, QStringLiteral("Trelo2")};
        break;
    case Code::Zentrik:
        b.penDriver = {qwidget, QStringLiteral("Parvo")};
        break;
    default:
        b.penDriver = {qwidget, QStringLiteral("Lumet2")};
        b.penDriver2 = {qtWindow, QStringLiteral("Lumet3 Driver")};
        break;
    }

    const bool plainWatermark = code == Code::Torva || code == Code::Pellix;
    b.watermarkImage =
        plainWatermark ? QStringLiteral("watermark.png") : QStringLiteral("watermark_vistrel.png");
    return b;
}

using Table = std::array<BrandInfo, 12>;

const Table& table()
{
    static const Table rows{{
        makeRow(Code::Vistrel, "VISTREL", "Vistrel", "  Vistrel", kVistrelFilters, kVistrelFolders),
        makeRow(Code::Torva, "TORVA", "Quenda5", "  Quenda 5", kQuendaFilters, kVistrelFolders),
        makeRow(Code::TorvaL, "TORVAL", "Quenda5L", "  Quenda 5 License", kQuendaFilters, kQuenda5LFolders),
        makeRow(Code::TorvaP, "TORVAP", "Quenda5P", "  Quenda 5 Plus", kQuendaFilters, kQuenda5PFolders),
        makeRow(Code::Moranti, "MORANTI", "Quenda", "  Vistrel", kVistrelFilters, kVistrelFolders),
        makeRow(Code::Fendor, "FENDOR", "Inkra", "  Inkra", kInkraFilters, kInkraFolders),
        makeRow(Code::Norda, "NORDA", "Skiva", "  Skiva", kSkivaFilters, kSkivaFolders),
        makeRow(Code::Merid, "MERID", "Gravis", "  Gravis", kGravisFilters, kGravisFolders),
        makeRow(Code::Zentrik, "ZENTRIK", "Folia Pro", "  Folia Pro", kFoliaFilters, kFoliaFolders),
        makeRow(Code::Pellix, "PELLIX", "Brisko", "  Brisko", kBriskoFilters, kBriskoFolders),
        makeRow(Code::PellixL, "PELLIXL", "Brisko", "  Brisko", kBriskoFilters, kBriskoFolders),
        makeRow(Code::Oska, "OSKA", "Quenda5", "  Quenda 5", kQuendaFilters, kOskaFolders),
    }};
    return rows;
}

} // namespace

const BrandInfo& info(Code code)
{
    for (const BrandInfo& row : table()) {
        if (row.code == code)
            return row;
    }
    return table().front();
}

const BrandInfo& current()
{
    return info(kCode);
}

bool codeFromName(const QString& name, Code* code)
{
    for (const BrandInfo& row : table()) {
        if (row.codeName == name) {
            if (code)
                *code = row.code;
            return true;
        }
    }
    return false;
}

bool isProjectType(const QString& type, Code code)
{
    return !type.isEmpty() && info(code).projectTypes.contains(type);
}

bool isContentsType(const QString& type, Code code)
{
    return !type.isEmpty() && info(code).contentsTypes.contains(type);
}

QString settingsBaseFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString settingsFilePath()
{
    return settingsBaseFolder() + QLatin1Char('/') + current().settingsFile;
}

QString settingsFolderPath()
{
    const QString file = settingsFilePath();
    return file.left(file.lastIndexOf(QLatin1Char('/')));
}

} // namespace brand
