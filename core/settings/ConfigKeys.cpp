#include "core/settings/ConfigKeys.h"

#include <climits>

namespace
{

using T = ConfigKeyDef::Type;
using C = ConfigInfo;

constexpr int kNoMin = 1;
constexpr int kNoMax = 0;

ConfigKeyDef I(const char* group, const char* key, int C::*field, const char* gate = nullptr,
               unsigned flags = ConfigKeyDef::NoFlags, int lo = kNoMin, int hi = kNoMax)
{
    return {group, key, T::Int, field, nullptr, nullptr, gate, flags, lo, hi};
}

ConfigKeyDef R(const char* group, const char* key, int C::*field, int lo, int hi, const char* gate = nullptr)
{
    return I(group, key, field, gate, ConfigKeyDef::NoFlags, lo, hi);
}

ConfigKeyDef B(const char* group, const char* key, bool C::*field, const char* gate = nullptr)
{
    return {group, key, T::Bool, nullptr, field, nullptr, gate, ConfigKeyDef::NoFlags, kNoMin, kNoMax};
}

ConfigKeyDef S(const char* group, const char* key, QString C::*field, const char* gate = nullptr,
               unsigned flags = ConfigKeyDef::NoFlags)
{
    return {group, key, T::Text, nullptr, nullptr, field, gate, flags, kNoMin, kNoMax};
}

ConfigKeyDef Empty(const char* group, const char* key)
{
    return {group,   key,     T::Text, nullptr,
            nullptr, nullptr, nullptr, ConfigKeyDef::NoField | ConfigKeyDef::NotRead,
            kNoMin,  kNoMax};
}

std::vector<ConfigKeyDef> buildTable()
{
    std::vector<ConfigKeyDef> t;
    t.reserve(157);

    t.push_back(I("Position", "floatingX", &C::floatingX));
    t.push_back(I("Position", "floatingY", &C::floatingY));

    t.push_back(S("Normal", "proj", &C::proj));
    t.push_back(S("Normal", "savenote", &C::savenote));
    t.push_back(S("Normal", "version", &C::quenda_version, nullptr, ConfigKeyDef::NotRead));
    t.push_back(B("Normal", "dual", &C::dual));
    // -1: not chosen, follow the system locale; 25 is the last language file.
    t.push_back(R("Normal", "language", &C::language, -1, 25));
    t.push_back(R("Normal", "useenv", &C::useenv, 1, 2));

    t.push_back(S("Note", "color", &C::color, nullptr, ConfigKeyDef::NotRead));
    t.push_back(S("Note", "bgfile", &C::bgfile));
    t.push_back(I("Note", "bgtrans", &C::bgtrans));
    t.push_back(S("Note", "logofile", &C::logofile));
    t.push_back(I("Note", "logotrans", &C::logotrans));
    t.push_back(I("Note", "logopos", &C::logopos, nullptr, ConfigKeyDef::BoolAsInt));

    const char* o = "Option";
    t.push_back(R(o, "BasePage", &C::BasePage, 0, 2));
    t.push_back(R(o, "PentipType", &C::PentipType, 0, 4));
    t.push_back(R(o, "MenuLocation", &C::menu_location, 1, 6));
    t.push_back(B(o, "DblFloatingMove", &C::floating_move));
    t.push_back(B(o, "AutoAllClear", &C::AutoAllClear));
    t.push_back(B(o, "erase", &C::erase));
    t.push_back(B(o, "cursor", &C::cursor));
    t.push_back(B(o, "toolsave", &C::toolsave));
    t.push_back(I(o, "toolpos", &C::toolpos, nullptr, ConfigKeyDef::WriteZero));
    t.push_back(S(o, "upserver", &C::upserver));
    t.push_back(I(o, "updatetype", &C::updatetype));
    t.push_back(B(o, "ShowImportMsg", &C::ShowImportMsg));
    t.push_back(B(o, "UseCountDownRecScreen", &C::use_countdown_recScreen));
    t.push_back(B(o, "UsePreviewRecScreen", &C::use_preview_recScreen, "UseCountDownRecScreen"));
    t.push_back(B(o, "UseWatermarkRecScreen", &C::use_watermark_recScreen));
    t.push_back(B(o, "UsePressure", &C::UsePressure));
    t.push_back(B(o, "UseCursorHighlight", &C::use_cursorhighlight));
    t.push_back(I(o, "cursor_highlight_size", &C::cursor_highlight_size));
    t.push_back(S(o, "cursor_highlight_color", &C::cursor_highlight_color));
    t.push_back(I(o, "cursor_highlight_color_tran", &C::cursor_highlight_color_tran));
    t.push_back(B(o, "cursor_highlight_pen_check", &C::cursor_highlight_pen_check));
    t.push_back(I(o, "cursor_highlight_slider1", &C::cursor_highlight_slider1));
    t.push_back(I(o, "cursor_highlight_slider2", &C::cursor_highlight_slider2));
    t.push_back(B(o, "UseMultiWrite", &C::UseMultiWrite));
    // The window checks the index against the screens attached at start-up;
    // a negative one can never name a screen.
    t.push_back(R(o, "SelectMonitor", &C::Select_monitor, 0, INT_MAX));
    t.push_back(I(o, "MonitorCount", &C::MonitorCount));
    t.push_back(B(o, "ZoomPenThickFix", &C::ZoomPenThickFix));
    t.push_back(R(o, "ProjectOpen", &C::ProjectOpen, 0, 1));
    t.push_back(R(o, "winmode_pen_type", &C::winmode_pen_type, 1, 4));
    t.push_back(I(o, "winmode_freepen_thick", &C::winmode_freepen_thick));
    t.push_back(I(o, "winmode_brush_thick", &C::winmode_brush_thick));
    t.push_back(I(o, "winmode_trans_thick", &C::winmode_trans_thick));
    t.push_back(B(o, "winmode_auto_pen_swap", &C::winmode_auto_pen_swap));
    t.push_back(I(o, "winmode_laserpen_showtime", &C::winmode_laserpen_showtime));
    t.push_back(I(o, "page_option", &C::page_option));

    t.push_back(I("Pen", "FPenWidth1", &C::FPenWidth1));
    t.push_back(I("Pen", "FPenWidth2", &C::FPenWidth2));
    t.push_back(I("Pen", "FPenWidth3", &C::FPenWidth3));
    t.push_back(I("Pen", "FPenWidth4", &C::FPenWidth4));

    const char* w = "PenTypeWidth";
    t.push_back(I(w, "FreePenWidth", &C::FreePenWidth, "FreePenWidth"));
    t.push_back(I(w, "BrushPenWidth", &C::BrushPenWidth, "FreePenWidth"));
    t.push_back(I(w, "TransPenWidth", &C::TransPenWidth, "FreePenWidth"));

    const char* b = "BtnTypeChecked";
    t.push_back(R(b, "PenType", &C::PenType, 1, 4, "PenType"));
    t.push_back(I(b, "EraseType", &C::EraseType, "PenType"));
    t.push_back(R(b, "FigureType", &C::FigureType, 1, 13, "PenType"));

    const char* p = "PenColor";
    const char* rgb = "PenColor1R";
    t.push_back(I(p, "PenColor1R", &C::PenColor1R, rgb));
    t.push_back(I(p, "PenColor1G", &C::PenColor1G, rgb));
    t.push_back(I(p, "PenColor1B", &C::PenColor1B, rgb));
    t.push_back(I(p, "PenColor2R", &C::PenColor2R, rgb));
    t.push_back(I(p, "PenColor2G", &C::PenColor2G, rgb));
    t.push_back(I(p, "PenColor2B", &C::PenColor2B, rgb));
    t.push_back(I(p, "PenColor3R", &C::PenColor3R, rgb));
    t.push_back(I(p, "PenColor3G", &C::PenColor3G, rgb));
    t.push_back(I(p, "PenColor3B", &C::PenColor3B, rgb));
    const char* idx = "PenColor1Index";
    t.push_back(R(p, "PenColor1Index", &C::PenColor1Index, 0, 14, idx));
    t.push_back(R(p, "PenColor2Index", &C::PenColor2Index, 0, 14, idx));
    t.push_back(R(p, "PenColor3Index", &C::PenColor3Index, 0, 14, idx));
    t.push_back(S(p, "winmode_color_info", &C::winmode_color_info));

    const char* r = "Record";
    t.push_back(I(r, "Type", &C::Type));
    t.push_back(S(r, "Path", &C::Path));
    t.push_back(B(r, "Name", &C::Name));
    t.push_back(B(r, "Check", &C::Check));
    t.push_back(S(r, "CamDevice", &C::rec_camdevice));
    t.push_back(S(r, "MicDevice", &C::rec_micdevice));
    t.push_back(I(r, "ViewPos", &C::ViewPos));
    t.push_back(R(r, "VideoRatio", &C::rec_videoratio, 0, 7));
    t.push_back(I(r, "VideoPreset", &C::VideoPreset));
    t.push_back(R(r, "VideoQuality", &C::VideoQuality, 0, 2));
    t.push_back(R(r, "VideoFrameRate", &C::VideoFrameRate, 0, 5));
    t.push_back(R(r, "AudioQuality", &C::AudioQuality, 0, 2));
    t.push_back(R(r, "AudioBitRate", &C::AudioBitRate, 0, 4));
    t.push_back(I(r, "ScreenPreset", &C::ScreenPreset));
    t.push_back(R(r, "ScreenQuality", &C::ScreenQuality, 0, 2));
    t.push_back(R(r, "ScreenFrameRate", &C::ScreenFrameRate, 0, 5));
    t.push_back(R(r, "PreviewShape", &C::rec_preview_shape, 1, 6));
    t.push_back(B(r, "PCSoundRecord", &C::rec_pcsound));
    t.push_back(R(r, "ScreenRecordMonitor", &C::ScreenRecordMonitor, -1, INT_MAX));
    t.push_back(S(r, "ScreenRecordMonitorRT", &C::ScreenRecordMonitorRT));
    t.push_back(S(r, "OpencvPreviewRT", &C::OpencvPreviewRT));
    t.push_back(I(r, "AutoStop", &C::AutoStop));
    t.push_back(I(r, "ASHour", &C::ASHour));
    t.push_back(I(r, "ASMinute", &C::ASMinute));
    t.push_back(I(r, "ASSecond", &C::ASSecond));
    t.push_back(R(r, "ASNextAction", &C::ASNextAction, 0, 3));
    t.push_back(I(r, "RecExtesion", &C::RecExtesion));

    t.push_back(I("Spot", "SpotTrans", &C::SpotTrans, "SpotTrans"));
    t.push_back(I("Spot", "SpotSize", &C::SpotSize, "SpotTrans"));
    t.push_back(I("Spot", "SpotType", &C::SpotType, "SpotTrans"));

    t.push_back(I("Blind", "BlindTrans", &C::BlindTrans));

    t.push_back(I("iStream", "SaveID", &C::SaveID, nullptr, ConfigKeyDef::BoolAsInt));
    t.push_back(S("iStream", "ID", &C::ID));
    t.push_back(S("iStream", "Server", &C::Server));
    t.push_back(S("iStream", "Port", &C::Port));

    for (const char* key : {"DBServer", "DBPort", "DBName", "DBID", "DBPassword"})
        t.push_back(Empty("Database", key));

    const char* u = "UserInfo";
    t.push_back(S(u, "UserID", &C::User_ID, "UserID"));
    t.push_back(S(u, "UserNickName", &C::UserNickName, "UserID"));
    t.push_back(B(u, "UserLoginSuccess", &C::User_LoginSuccess, "UserID"));
    t.push_back(B(u, "UserSocial", &C::UserSocial, "UserID"));
    t.push_back(I(u, "UserGrade", &C::User_Grade, "UserID"));
    t.push_back(S(u, "UserSiteCode", &C::UserSiteCode, "UserID"));
    t.push_back(I(u, "UserIdx", &C::UserIdx, "UserID"));

    t.push_back(B("LastAppStatus", "LastIsCrash", &C::LastIsCrash));
    t.push_back(S("LastAppStatus", "LastQDKName", &C::LastQDKName));

    static const struct {
        const char* use;
        const char* value;
        bool C::*useField;
        QString C::*valueField;
    } shortKeys[] = {
        {"ShortKey1_Use", "ShortKey1_Value", &C::ShortKey1_Use, &C::ShortKey1_Value},
        {"ShortKey2_Use", "ShortKey2_Value", &C::ShortKey2_Use, &C::ShortKey2_Value},
        {"ShortKey3_Use", "ShortKey3_Value", &C::ShortKey3_Use, &C::ShortKey3_Value},
        {"ShortKey4_Use", "ShortKey4_Value", &C::ShortKey4_Use, &C::ShortKey4_Value},
        {"ShortKey5_Use", "ShortKey5_Value", &C::ShortKey5_Use, &C::ShortKey5_Value},
        {"ShortKey6_Use", "ShortKey6_Value", &C::ShortKey6_Use, &C::ShortKey6_Value},
        {"ShortKey7_Use", "ShortKey7_Value", &C::ShortKey7_Use, &C::ShortKey7_Value},
        {"ShortKey8_Use", "ShortKey8_Value", &C::ShortKey8_Use, &C::ShortKey8_Value},
        {"ShortKey9_Use", "ShortKey9_Value", &C::ShortKey9_Use, &C::ShortKey9_Value},
        {"ShortKey10_Use", "ShortKey10_Value", &C::ShortKey10_Use, &C::ShortKey10_Value},
        {"ShortKey11_Use", "ShortKey11_Value", &C::ShortKey11_Use, &C::ShortKey11_Value},
        {"ShortKey12_Use", "ShortKey12_Value", &C::ShortKey12_Use, &C::ShortKey12_Value},
        {"ShortKey13_Use", "ShortKey13_Value", &C::ShortKey13_Use, &C::ShortKey13_Value},
        {"ShortKey14_Use", "ShortKey14_Value", &C::ShortKey14_Use, &C::ShortKey14_Value},
        {"ShortKey15_Use", "ShortKey15_Value", &C::ShortKey15_Use, &C::ShortKey15_Value},
        {"ShortKey16_Use", "ShortKey16_Value", &C::ShortKey16_Use, &C::ShortKey16_Value},
        {"ShortKey17_Use", "ShortKey17_Value", &C::ShortKey17_Use, &C::ShortKey17_Value},
        {"ShortKey18_Use", "ShortKey18_Value", &C::ShortKey18_Use, &C::ShortKey18_Value},
    };
    for (const auto& k : shortKeys) {
        t.push_back(B("Shortkey", k.use, k.useField));
        t.push_back(S("Shortkey", k.value, k.valueField));
    }
    return t;
}

} // namespace

const std::vector<ConfigKeyDef>& ConfigKeyTable()
{
    static const std::vector<ConfigKeyDef> table = buildTable();
    return table;
}

bool ConfigEquals(const ConfigInfo& a, const ConfigInfo& b, QString* firstDifference)
{
    for (const ConfigKeyDef& k : ConfigKeyTable()) {
        bool same = true;
        if (k.intField)
            same = a.*k.intField == b.*k.intField;
        else if (k.boolField)
            same = a.*k.boolField == b.*k.boolField;
        else if (k.textField)
            same = a.*k.textField == b.*k.textField;
        if (!same) {
            if (firstDifference)
                *firstDifference = QStringLiteral("%1/%2").arg(QLatin1String(k.group), QLatin1String(k.key));
            return false;
        }
    }
    return true;
}
