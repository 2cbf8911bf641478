/*
 * Fills a settings record with its starting values. The full pass works out the bar's position,
 * hands the folders and the option panel's values to two helpers that can also be called alone,
 * then sets the remaining groups and, when asked, the server and the account. Some values follow
 * the brand. The desktop folder and screen size come in through an environment taken beforehand,
 * so the pass itself asks the system for neither. It has to run before stored values are laid over
 * the record, since it overwrites what it sets.
 */
#include "core/settings/ConfigDefaults.h"

#include "core/brand/Brand.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

const char* const kDefaultContentServer = "share.vistrel.example";
const char* const kDefaultContentPort = "5555";

namespace
{

// Shortcut n sits at index n - 1. The order has to match the numbered ShortKey fields of the
// record. A list shorter than kShortKeyCount would still compile and leave null pointers at its
// end.
const char* const kShortKeyDefaults[ConfigInfo::kShortKeyCount] = {
    "F12",          "Shift+F12", "Shift+C",   "F9",           "Ctrl+Shift+E", "F10",
    "Ctrl+Shift+C", "Ctrl+M",    "F8",        "Ctrl+Shift+H", "Shift+Alt+H",  "Ctrl+Z",
    "Ctrl+Shift+Z", "Page Up",   "Page Down", "Ctrl+V",       "Alt+F9",       "Alt+F12",
};

constexpr bool kOska = brand::is(brand::Code::Oska);

} // namespace

ConfigEnvironment ConfigEnvironment::current()
{
    ConfigEnvironment env;
    env.desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // primaryScreen() needs a GUI application. The cast gives null when there is no application or
    // just a plain QCoreApplication, and the screen is then not asked for.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            env.primaryScreenSize = screen->geometry().size();
    }
    return env;
}

QString DefaultShortKeyValue(int n)
{
    // Shortcut 1 gives "F12" and 18 gives "Alt+F12"; 0 and 19 give a null string instead of
    // reading outside the table.
    if (n < 1 || n > ConfigInfo::kShortKeyCount)
        return QString();
    return QString::fromLatin1(kShortKeyDefaults[n - 1]);
}

void ApplyFolderDefaults(ConfigInfo& c, const ConfigEnvironment& env)
{
    c.proj = env.desktopFolder;
    c.Path = env.desktopFolder;
    // The two parts are joined as they are; no slash is added here.
    c.savenote = env.desktopFolder + brand::current().notesFolderName;
}

void ApplyOptionDefaults(ConfigInfo& c)
{
    c.BasePage = kOska ? 0 : 2;
    c.PentipType = 0;
    c.menu_location = kOska ? 2 : 1;
    c.floating_move = false;
    c.AutoAllClear = false;
    c.erase = false;
    c.ZoomPenThickFix = false;
    c.cursor = true;
    c.dual = false;
    c.UseMultiWrite = true;
}

void ApplyConfigDefaults(ConfigInfo& c, const ConfigEnvironment& env, bool bInit, bool bKeepOnline)
{
    // Position: the floating bar starts near the middle of the primary screen.
    c.floatingX = env.primaryScreenSize.width() / 2 - 100;
    // On a 1920 x 1080 screen the bar starts at x = 960 - 100 = 860 and y = 540 - 120 = 420.
    c.floatingY = env.primaryScreenSize.height() / 2 - 120;

    // The full pass goes through the same two helpers as a reset of a single panel, so both give
    // the same values.
    ApplyFolderDefaults(c, env);
    ApplyOptionDefaults(c);

    // Normal
    c.quenda_version = QString::fromLatin1(kConfigProgramVersion);
    if (!bInit)
        c.language = -1;
    c.useenv = 2;

    // Note
    c.color = QStringLiteral("white");
    c.bgfile.clear();
    c.bgtrans = 255;
    c.logofile.clear();
    c.logotrans = 255;
    c.logopos = 0;

    // Option
    c.toolsave = false;
    c.toolpos = 0;
    c.upserver.clear();
    c.updatetype = 0;
    c.ShowImportMsg = false;
    c.use_countdown_recScreen = true;
    c.use_preview_recScreen = true;
    c.use_watermark_recScreen = true;
    c.UsePressure = true;
    c.use_cursorhighlight = false;
    c.cursor_highlight_size = 60;
    c.cursor_highlight_color = QStringLiteral("255/255/0");
    c.cursor_highlight_color_tran = 127;
    c.cursor_highlight_pen_check = false;
    c.cursor_highlight_slider1 = 50;
    c.cursor_highlight_slider2 = 50;
    c.Select_monitor = 0;
    c.MonitorCount = 1;
    c.ProjectOpen = 0;
    c.winmode_pen_type = 1;
    c.winmode_freepen_thick = 2;
    c.winmode_brush_thick = 3;
    c.winmode_trans_thick = 4;
    c.winmode_auto_pen_swap = true;
    c.winmode_laserpen_showtime = 3;
    c.page_option = 0;

    // Pen, PenTypeWidth, BtnTypeChecked
    c.FPenWidth1 = 1;
    c.FPenWidth2 = 4;
    c.FPenWidth3 = 7;
    c.FPenWidth4 = 10;
    c.FreePenWidth = 5;
    c.BrushPenWidth = 5;
    c.TransPenWidth = 5;
    c.PenType = 1;
    c.EraseType = 1;
    c.FigureType = 1;

    // PenColor: the RGB values are the window's business (stored at exit).
    c.PenColor1Index = kOska ? 10 : 0;
    c.PenColor2Index = kOska ? 12 : 2;
    c.PenColor3Index = kOska ? 8 : 6;
    // Three indices joined by slashes, the form ConfigFile::load() checks for. Each part of both
    // defaults lies within 0..14, so a saved default is accepted again on the next read.
    c.winmode_color_info = QString::fromLatin1(kOska ? "12/8/1" : "10/0/1");

    // Record
    c.Type = 3;
    c.Name = false;
    c.Check = false;
    c.rec_camdevice.clear();
    c.rec_micdevice.clear();
    c.ViewPos = 3;
    c.rec_videoratio = 6;
    c.VideoPreset = 2;
    c.VideoQuality = 0;
    c.VideoFrameRate = 5;
    c.AudioQuality = 2;
    c.AudioBitRate = 2;
    c.ScreenPreset = 2;
    c.ScreenQuality = 0;
    c.ScreenFrameRate = 5;
    c.rec_preview_shape = 1;
    c.rec_pcsound = false;
    c.ScreenRecordMonitor = -1;
    c.ScreenRecordMonitorRT = QStringLiteral("0/0/0/0");
    c.OpencvPreviewRT = QStringLiteral("0/0/0/0");
    c.AutoStop = 0;
    c.ASHour = 0;
    c.ASMinute = 0;
    c.ASSecond = 0;
    c.ASNextAction = 0;
    c.RecExtesion = 0;

    // Spot, Blind
    c.SpotTrans = 2;
    c.SpotSize = 250;
    c.SpotType = 1;
    c.BlindTrans = 2;

    // Shortkey
    for (int n = 1; n <= ConfigInfo::kShortKeyCount; ++n) {
        // The accessors return references to the numbered fields, so these assignments write
        // straight into the record. The loop stays within 1..kShortKeyCount and so never gets the
        // scratch entry.
        c.ShortKeyUse(n) = true;
        c.ShortKeyValue(n) = DefaultShortKeyValue(n);
    }

    // iStream and UserInfo
    if (!bKeepOnline) {
        c.Server = QString::fromLatin1(kDefaultContentServer);
        c.Port = QString::fromLatin1(kDefaultContentPort);
        // A reset that reaches this point has already put the server and port back, but leaves the
        // account fields alone.
        if (bInit) {
            qDebug() << "LoadConfigInfoData | bInit == true | user info not init~";
        } else {
            c.User_ID.clear();
            c.UserNickName.clear();
            c.UserSiteCode.clear();
            c.User_LoginSuccess = false;
            c.UserSocial = false;
            c.User_Grade = 0;
            c.UserIdx = -1;
        }
    }
}
