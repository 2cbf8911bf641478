#pragma once

// Constants of the brand edition this build is made for. The edition is fixed
// at configure time (CMake option BRAND_CODE, default VISTREL); every row of
// the table is compiled in so that tests can check them, but only the row of
// the build's code is ever used by the program.

#include <QString>
#include <QStringList>

namespace brand
{

enum class Code {
    Vistrel,
    Torva,
    TorvaL,
    TorvaP,
    Moranti,
    Fendor,
    Norda,
    Merid,
    Zentrik,
    Pellix,
    PellixL,
    Oska,
};

// A window looked up by class and title (the pen driver's, for one).
struct WindowName {
    QString windowClass;
    QString title;
    bool isNull() const { return windowClass.isEmpty() && title.isEmpty(); }
};

struct BrandInfo {
    Code code;
    QString codeName;    // "VISTREL"
    QString instanceKey; // single-instance key, "Vistrel"
    QString windowTitle; // main window title, two leading blanks: "  Vistrel"

    QString openFilter; // file-dialog filters and extensions (with the dot)
    QString saveFilter;
    QString projectExt;
    QString contentsFilter;
    QString contentsExt;

    QStringList projectTypes;  // command-line project types, no dot: "qdk"
    QStringList contentsTypes; // command-line contents types: "qdc", "fov"

    // Settings file relative to the settings base (the XDG config location),
    // written with '/': "VISTREL/Vistrel/Config.ini".
    QString settingsFile;
    // Folders under the user's documents folder, each with a leading '/'.
    QString baseFolder;       // "/Vistrel"
    QString projectsFolder;   // "/Vistrel_Prj"
    QString contentsFolder;   // "/Vistrel_Contents"
    QString savedNotesFolder; // "/Vistrel_Saved_Notes"
    QString notesFolderName;  // under the desktop: "/Vistrel Notes"

    WindowName penDriver;  // first try
    WindowName penDriver2; // second try; null when there is none

    QString watermarkImage; // "watermark_vistrel.png"
};

// The edition of this build.
constexpr Code kCode =
#if defined(BRAND_TORVA)
    Code::Torva;
#elif defined(BRAND_TORVAL)
    Code::TorvaL;
#elif defined(BRAND_TORVAP)
    Code::TorvaP;
#elif defined(BRAND_MORANTI)
    Code::Moranti;
#elif defined(BRAND_FENDOR)
    Code::Fendor;
#elif defined(BRAND_NORDA)
    Code::Norda;
#elif defined(BRAND_MERID)
    Code::Merid;
#elif defined(BRAND_ZENTRIK)
    Code::Zentrik;
#elif defined(BRAND_PELLIX)
    Code::Pellix;
#elif defined(BRAND_PELLIXL)
    Code::PellixL;
#elif defined(BRAND_OSKA)
    Code::Oska;
#else
    Code::Vistrel;
#endif

inline constexpr bool is(Code c)
{
    return kCode == c;
}

// The row of any edition (tests) and of this build (everything else).
const BrandInfo& info(Code code);
const BrandInfo& current();

// Code from its name ("TORVA"); false when the name is not an edition.
bool codeFromName(const QString& name, Code* code);

// Classification of a command-line file type (extension without its dot).
bool isProjectType(const QString& type, Code code = kCode);
bool isContentsType(const QString& type, Code code = kCode);

// Settings: the XDG config location, the brand's folder and the file in it.
QString settingsBaseFolder(); // ~/.config
QString settingsFilePath();   // ~/.config/VISTREL/Vistrel/Config.ini
QString settingsFolderPath(); // ~/.config/VISTREL/Vistrel

} // namespace brand
