/*
 * Holds the settings as one plain record that the defaults fill, the INI reader overwrites key by
 * key and the writer stores again. The key table refers to the fields through member pointers, so
 * a field's type decides how its text is converted. The shortcut fields can also be reached by
 * number, which lets loops walk them.
 */
#pragma once

#include <QString>

// The user settings of one run. Every field belongs to one key of
// "Config.ini" and is named after it, unless the key's meaning asked for a
// name of its own (menu_location, rec_camdevice, ...). The run's record is
// owned by the settings controller (settings/SettingsController.h): others
// read it through a const reference and change it through its setters.
//
// Construction only zeroes the record; ApplyConfigDefaults() (ConfigDefaults.h)
// gives it the real defaults before anything reads it.
struct ConfigInfo {
    ConfigInfo() = default;
    // Copying is off, and with it the implicit move, so passing the record by value does not
    // compile. Code that needs it takes a reference and sees later changes.
    ConfigInfo(const ConfigInfo&) = delete;
    ConfigInfo& operator=(const ConfigInfo&) = delete;

    // Also the size of the default table and of the two member pointer tables. Raising it calls
    // for new fields, new table entries and new default texts together.
    static constexpr int kShortKeyCount = 18;

    // Shortcut pair n, 1..kShortKeyCount; the settings dialog and the
    // shortcut dispatch walk them by number.
    bool& ShortKeyUse(int n);
    // For a bad number the const versions return false and an empty text, and give no way to
    // write.
    bool ShortKeyUse(int n) const;
    QString& ShortKeyValue(int n);
    const QString& ShortKeyValue(int n) const;

    // An empty text in the file is accepted here, unlike for savenote.
    QString proj;
    QString color;
    QString bgfile;
    // The defaults set -1 at start-up, and a reset leaves the value alone.
    int language = 0;
    int useenv = 0;
    int bgtrans = 0;
    QString logofile;
    int logotrans = 0;
    int logopos = 0;
    bool dual = false;
    bool erase = false;
    bool cursor = false;
    bool floating_move = false;
    bool AutoAllClear = false;
    int menu_location = 0;
    int PentipType = 0;
    int BasePage = 0;
    int page_option = 0;
    bool UsePressure = false;
    int toolpos = 0;
    bool toolsave = false;
    // Set from the primary screen's size: half of it, less 100 across and 120 down.
    int floatingX = 0;
    int floatingY = 0;
    QString quenda_version;
    int updatetype = 0;
    QString upserver;
    bool ShowImportMsg = false;
    int FPenWidth1 = 0;
    int FPenWidth2 = 0;
    int FPenWidth3 = 0;
    int FPenWidth4 = 0;
    int FreePenWidth = 0;
    int BrushPenWidth = 0;
    int TransPenWidth = 0;
    // These three start at 1 even before the defaults run, and the defaults give them 1 as well.
    int PenType = 1;
    int EraseType = 1;
    int FigureType = 1;
    int SpotTrans = 0;
    int SpotSize = 0;
    int SpotType = 0;
    int BlindTrans = 0;
    // The nine colour parts are not touched by ApplyConfigDefaults(), so after construction they
    // stay 0 until something else sets them.
    int PenColor1R = 0;
    int PenColor1G = 0;
    int PenColor1B = 0;
    int PenColor2R = 0;
    int PenColor2G = 0;
    int PenColor2B = 0;
    int PenColor3R = 0;
    int PenColor3G = 0;
    int PenColor3B = 0;
    int PenColor1Index = 0;
    int PenColor2Index = 0;
    int PenColor3Index = 0;
    // Three indices from 0 to 14 as "a/b/c". A stored text in another form is refused on load and
    // the default stays.
    QString winmode_color_info;
    int winmode_pen_type = 0;
    int winmode_freepen_thick = 0;
    int winmode_brush_thick = 0;
    int winmode_trans_thick = 0;
    bool winmode_auto_pen_swap = false;
    int winmode_laserpen_showtime = 0;
    QString Path;
    int Type = 0;
    bool Name = false;
    bool Check = false;
    QString rec_camdevice;
    // Saved as "NONE" when it is empty or names the no-microphone entry.
    QString rec_micdevice;
    int ViewPos = 0;
    int rec_videoratio = 0;
    int VideoPreset = 0;
    int VideoQuality = 0;
    int VideoFrameRate = 0;
    int AudioQuality = 0;
    int AudioBitRate = 0;
    int ScreenPreset = 0;
    int ScreenQuality = 0;
    int ScreenFrameRate = 0;
    int rec_preview_shape = 0;
    bool rec_pcsound = false;
    int ScreenRecordMonitor = 0;
    QString ScreenRecordMonitorRT;
    QString OpencvPreviewRT;
    int AutoStop = 0;
    int ASHour = 0;
    int ASMinute = 0;
    int ASSecond = 0;
    int ASNextAction = 0;
    int RecExtesion = 0;
    QString ID;
    int SaveID = 0;
    // Server and port return to their defaults unless the caller asks to keep the online values.
    QString Server;
    QString Port;
    QString User_ID;
    QString UserNickName;
    // Cleared at start-up unless the online values are kept; a reset does not sign the user out.
    bool User_LoginSuccess = false;
    bool UserSocial = false;
    int User_Grade = 0;
    QString UserSiteCode;
    int UserIdx = 0;
    bool LastIsCrash = false;
    QString LastQDKName;
    // An empty text in the file does not replace the default folder.
    QString savenote;
    bool use_countdown_recScreen = false;
    bool use_preview_recScreen = false;
    bool use_watermark_recScreen = false;
    bool UseMultiWrite = false;
    bool use_cursorhighlight = false;
    int Select_monitor = 0;
    int MonitorCount = 0;
    bool ZoomPenThickFix = false;
    int ProjectOpen = 0;
    int cursor_highlight_size = 0;
    QString cursor_highlight_color;
    int cursor_highlight_color_tran = 0;
    bool cursor_highlight_pen_check = false;
    int cursor_highlight_slider1 = 0;
    int cursor_highlight_slider2 = 0;
    // The 18 pairs are reached by number through the accessors above. A wrong link between number
    // and field would not show at compile time, since the members of a table share one type.
    bool ShortKey1_Use = false;
    QString ShortKey1_Value;
    bool ShortKey2_Use = false;
    QString ShortKey2_Value;
    bool ShortKey3_Use = false;
    QString ShortKey3_Value;
    bool ShortKey4_Use = false;
    QString ShortKey4_Value;
    bool ShortKey5_Use = false;
    QString ShortKey5_Value;
    bool ShortKey6_Use = false;
    QString ShortKey6_Value;
    bool ShortKey7_Use = false;
    QString ShortKey7_Value;
    bool ShortKey8_Use = false;
    QString ShortKey8_Value;
    bool ShortKey9_Use = false;
    QString ShortKey9_Value;
    bool ShortKey10_Use = false;
    QString ShortKey10_Value;
    bool ShortKey11_Use = false;
    QString ShortKey11_Value;
    bool ShortKey12_Use = false;
    QString ShortKey12_Value;
    bool ShortKey13_Use = false;
    QString ShortKey13_Value;
    bool ShortKey14_Use = false;
    QString ShortKey14_Value;
    bool ShortKey15_Use = false;
    QString ShortKey15_Value;
    bool ShortKey16_Use = false;
    QString ShortKey16_Value;
    bool ShortKey17_Use = false;
    QString ShortKey17_Value;
    bool ShortKey18_Use = false;
    QString ShortKey18_Value;
};
