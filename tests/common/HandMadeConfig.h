/*
 * Builds one map from "group/key" to value text, writes it out as an INI file and later compares
 * such a file with the same map. Since values() feeds both write() and differences(), the two must
 * be given the same home, or the path entries will differ. makeHome() has to run before a program
 * reads the file if the named folders and pictures are to exist. The check walks the program's own
 * key table and not the map, so it covers the keys the program knows.
 */
#pragma once
// A "Config.ini" as a user might have it after years of use: a valid value
// other than the default for every key the user owns, and the check that a
// file still holds them. The folders and pictures it names lie in `home`
// (makeHandMadeHome makes them).

#include "core/settings/ConfigInfo.h"
#include "core/settings/ConfigKeys.h"
#include "core/util/iUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QSettings>
#include <QStringList>

namespace handmade
{

// The slash is how QSettings addresses a key inside an INI section: group "Pen" and key
// "FPenWidth1" give "Pen/FPenWidth1", the form used for the map's keys too.
inline QString keyOf(const ConfigKeyDef& k)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(k.group), QLatin1String(k.key));
}

// Keys the run itself owns: the program's version, the fixed "color" and
// "toolpos", the empty database keys, the screens of this run, the grade
// that every start works out anew, and how the run ended.
inline bool runOwned(const QString& key)
{
    // Names must match in full and in case, while the whole Database section is left out by its
    // prefix. A key listed here is never compared, so a new entry takes it out of the check for
    // every caller.
    static const QStringList owned{"Normal/version",           "Note/color",
                                   "Option/toolpos",           "Option/MonitorCount",
                                   "UserInfo/UserGrade",       "LastAppStatus/LastIsCrash",
                                   "LastAppStatus/LastQDKName"};
    return owned.contains(key) || key.startsWith(QLatin1String("Database/"));
}

// All values are kept as the text the file should hold, numbers and flags included, because
// differences() compares text.
inline QMap<QString, QString> values(const QString& home)
{
    QMap<QString, QString> v;
    // One "group/key=value" per line, for the values that do not depend on home or on a palette. A
    // value equal to the program's default would weaken the check, since a lost key and a kept one
    // could then look alike.
    const QStringList lines = {"Position/floatingX=100",
                               "Position/floatingY=80",
                               "Normal/dual=true",
                               "Normal/language=1",
                               "Normal/useenv=1",
                               "Note/bgtrans=200",
                               "Note/logotrans=150",
                               "Note/logopos=1",
                               "Option/BasePage=1",
                               "Option/PentipType=3",
                               "Option/MenuLocation=3",
                               "Option/DblFloatingMove=true",
                               "Option/AutoAllClear=true",
                               "Option/erase=true",
                               "Option/cursor=false",
                               "Option/toolsave=true",
                               "Option/upserver=up.example",
                               "Option/updatetype=1",
                               "Option/ShowImportMsg=true",
                               "Option/UseCountDownRecScreen=false",
                               "Option/UsePreviewRecScreen=false",
                               "Option/UseWatermarkRecScreen=false",
                               "Option/UsePressure=false",
                               "Option/UseCursorHighlight=true",
                               "Option/cursor_highlight_size=80",
                               "Option/cursor_highlight_color=10/20/30",
                               "Option/cursor_highlight_color_tran=200",
                               "Option/cursor_highlight_pen_check=true",
                               "Option/cursor_highlight_slider1=30",
                               "Option/cursor_highlight_slider2=70",
                               "Option/UseMultiWrite=false",
                               "Option/SelectMonitor=0",
                               "Option/ZoomPenThickFix=true",
                               "Option/ProjectOpen=1",
                               "Option/winmode_pen_type=2",
                               "Option/winmode_freepen_thick=5",
                               "Option/winmode_brush_thick=6",
                               "Option/winmode_trans_thick=7",
                               "Option/winmode_auto_pen_swap=false",
                               "Option/winmode_laserpen_showtime=10",
                               "Option/page_option=1",
                               "Pen/FPenWidth1=2",
                               "Pen/FPenWidth2=5",
                               "Pen/FPenWidth3=8",
                               "Pen/FPenWidth4=12",
                               "PenTypeWidth/FreePenWidth=8",
                               "PenTypeWidth/BrushPenWidth=9",
                               "PenTypeWidth/TransPenWidth=10",
                               "BtnTypeChecked/PenType=2",
                               "BtnTypeChecked/EraseType=2",
                               "BtnTypeChecked/FigureType=5",
                               "PenColor/winmode_color_info=4/9/2",
                               "Record/Type=2",
                               "Record/Name=true",
                               "Record/Check=true",
                               "Record/CamDevice=",
                               "Record/MicDevice=NONE",
                               "Record/ViewPos=2",
                               "Record/VideoRatio=4",
                               "Record/VideoPreset=1",
                               "Record/VideoQuality=1",
                               "Record/VideoFrameRate=3",
                               "Record/AudioQuality=1",
                               "Record/AudioBitRate=4",
                               "Record/ScreenPreset=1",
                               "Record/ScreenQuality=2",
                               "Record/ScreenFrameRate=2",
                               "Record/PreviewShape=3",
                               "Record/PCSoundRecord=true",
                               "Record/ScreenRecordMonitor=0",
                               "Record/ScreenRecordMonitorRT=10/20/320/240",
                               "Record/OpencvPreviewRT=30/40/160/120",
                               "Record/AutoStop=1",
                               "Record/ASHour=1",
                               "Record/ASMinute=2",
                               "Record/ASSecond=3",
                               "Record/ASNextAction=1",
                               "Record/RecExtesion=1",
                               "Spot/SpotTrans=3",
                               "Spot/SpotSize=300",
                               "Spot/SpotType=2",
                               "Blind/BlindTrans=3",
                               "iStream/SaveID=1",
                               "iStream/ID=teacher",
                               "iStream/Server=upload.example",
                               "iStream/Port=6000",
                               "UserInfo/UserID=t@x.yz",
                               "UserInfo/UserNickName=Nick",
                               "UserInfo/UserLoginSuccess=false",
                               "UserInfo/UserSocial=true",
                               "UserInfo/UserSiteCode=site7",
                               "UserInfo/UserIdx=42"};
    for (const QString& line : lines) {
        // The split is at the first equals sign, so a value may contain further ones.
        // "Position/floatingX=100" splits at 18 into the key and "100"; "Record/CamDevice=" gives
        // an empty value. Every line needs its sign, and a key given twice keeps the later value.
        const int eq = line.indexOf(QLatin1Char('='));
        v[line.left(eq)] = line.mid(eq + 1);
    }
    // These paths depend on the caller's home, so they cannot stand in the fixed list. Their names
    // must stay in step with what makeHome() creates.
    v[QStringLiteral("Normal/proj")] = home + QStringLiteral("/projects");
    v[QStringLiteral("Normal/savenote")] = home + QStringLiteral("/notes");
    v[QStringLiteral("Record/Path")] = home + QStringLiteral("/contents");
    v[QStringLiteral("Note/bgfile")] = home + QStringLiteral("/back.png");
    v[QStringLiteral("Note/logofile")] = home + QStringLiteral("/logo.png");
    // The pens' RGB values are written from their palette entries at exit.
    const int index[3] = {3, 5, 7};
    for (int pen = 1; pen <= 3; ++pen) {
        // Pens count from 1 and the array from 0, so pen 2 reads index[1], which is palette entry
        // 5.
        const QColor c = iUtil::PenPaletteColor(index[pen - 1]);
        v[QStringLiteral("PenColor/PenColor%1R").arg(pen)] = QString::number(c.red());
        v[QStringLiteral("PenColor/PenColor%1G").arg(pen)] = QString::number(c.green());
        v[QStringLiteral("PenColor/PenColor%1B").arg(pen)] = QString::number(c.blue());
        v[QStringLiteral("PenColor/PenColor%1Index").arg(pen)] = QString::number(index[pen - 1]);
    }
    // Runs to the program's own count, so added shortcuts get values without a change here.
    for (int n = 1; n <= ConfigInfo::kShortKeyCount; ++n) {
        v[QStringLiteral("Shortkey/ShortKey%1_Use").arg(n)] = QStringLiteral("false");
        // Each shortcut needs a key sequence of its own. Numbers 1 to 12 take the function keys;
        // beyond them the count starts again with another modifier, so 12 gives Ctrl+F12 and 13
        // gives Ctrl+Alt+1.
        v[QStringLiteral("Shortkey/ShortKey%1_Value").arg(n)] =
            n <= 12 ? QStringLiteral("Ctrl+F%1").arg(n) : QStringLiteral("Ctrl+Alt+%1").arg(n - 12);
    }
    return v;
}

// The folders and pictures the file names.
inline bool makeHome(const QString& home)
{
    // mkpath also succeeds for a folder that already exists, so the same home can be prepared
    // twice. The first failure ends the work with false.
    for (const char* folder : {"projects", "notes", "contents"})
        if (!QDir().mkpath(home + QLatin1Char('/') + QLatin1String(folder)))
            return false;
    // Real pictures are written, not empty files, so that the background and logo named in the
    // settings can be loaded.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    return picture.save(home + QStringLiteral("/back.png")) &&
           picture.save(home + QStringLiteral("/logo.png"));
}

// Starts from nothing each time: the folder is made if needed and an older file is removed,
// because QSettings would otherwise keep the keys already in it beside the new ones.
inline void write(const QString& file, const QString& home)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile::remove(file);
    QSettings s(file, QSettings::IniFormat);
    // Has to come before the first value is set or read, and match the codec in differences();
    // otherwise text outside ASCII, such as a home path, could come back changed.
    s.setIniCodec("UTF-8");
    const QMap<QString, QString> v = values(home);
    for (auto it = v.begin(); it != v.end(); ++it)
        s.setValue(it.key(), it.value());
    // Puts the values on disk now, so they are there before anything else opens the file.
    s.sync();
}

// Every user-owned key whose value in `file` is not the hand-made one (or,
// for the keys in `changed`, not the value given there), one line each.
inline QStringList differences(const QString& file, const QString& home,
                               const QMap<QString, QString>& changed = {})
{
    QSettings s(file, QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    const QMap<QString, QString> want = values(home);
    // Flags are compared by meaning: only "0" and "false", in any case, are false. So "1" and
    // "true" agree, and so do "0" and "False". Any other text, even an empty one, counts as true.
    auto truth = [](const QString& t) {
        return !(t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    };
    QStringList differ;
    // Goes through the whole table without stopping at the first mismatch, so one run shows every
    // lost or altered key. An empty list means that the file still holds the values.
    for (const ConfigKeyDef& k : ConfigKeyTable()) {
        const QString key = keyOf(k);
        // Skipped before `changed` is looked at, so an entry there for a run-owned key has no
        // effect.
        if (runOwned(key))
            continue;
        // A key in neither map is expected to be empty.
        const QString expected = changed.contains(key) ? changed.value(key) : want.value(key);
        const QVariant v = s.value(key);
        // QSettings reads an unquoted INI value with commas as a list. Joining it makes one text
        // again, always with a comma and a space: both "a,b" and "a, b" in the file give "a, b".
        const QString got =
            v.type() == QVariant::StringList ? v.toStringList().join(QStringLiteral(", ")) : v.toString();
        // Other types must match letter for letter, so "5" and "05" count as different even for a
        // number.
        const bool same =
            k.type == ConfigKeyDef::Type::Bool ? truth(got) == truth(expected) : got == expected;
        if (!same)
            differ << QStringLiteral("%1: %2 instead of %3").arg(key, got, expected);
    }
    return differ;
}

} // namespace handmade
