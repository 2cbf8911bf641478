/*
 * Keeps the run's settings record, paths and developer switches, and signals what changed. The key
 * table is sorted once into rows that pair a record field with its aspect. Setters of one field go
 * through setIn, which checks the field against those rows; edits of several fields go through
 * change, which edits a copy and hands it to adopt. Both report through tell, which turns an
 * aspect into its signal. Paths, recording kind and switches lie outside the record and signal
 * directly. The settings file's path must be set before loadFile or saveFile, which take it from
 * the paths.
 */
#include "settings/SettingsController.h"

#include "core/brand/Brand.h"
#include "core/install/InstallLayout.h"
#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigDefaults.h"
#include "core/settings/ConfigKeys.h"
#include "core/settings/SettingsFolders.h"
#include "core/state/SetAndTell.h"

#include <QCoreApplication>
#include <QDebug>

#include <initializer_list>
#include <vector>

// Filters and folders are told separately, so one call may raise both filtersChanged and
// programFoldersChanged. The application object must exist by now, since applicationDirPath
// depends on it.
void SettingsController::useProgramFolders()
{
    const brand::BrandInfo& b = brand::current();
    setFileFilters(b.openFilter, b.saveFilter, b.projectExt, b.contentsFilter, b.contentsExt);
    setProgramFolders(QCoreApplication::applicationDirPath(), installlayout::dataFolder(QStringLiteral("Paper")),
                      installlayout::dataFolder(QStringLiteral("Clipart")), LanguageTexts::languageFolder());
}

// An unknown preference arrives as an invalid QVariant and falls through to the record. Record
// false, no camera and preference true give true; the same with an invalid preference gives false;
// with a camera the record decides, whatever the preference says.
bool SettingsController::previewToKeep(bool recordValue, bool cameraAvailable, const QVariant& preference)
{
    if (!cameraAvailable && preference.isValid())
        return preference.toBool();
    return recordValue;
}

// The order matters: loadFile takes the settings file's path from the paths, so setWorkFolders has
// to run before it.
void SettingsController::loadForRun(const QString& documentsFolder, bool bInit, bool bKeepOnline)
{
    const SettingsFolders folders = PrepareSettingsFolders(documentsFolder);
    setWorkFolders(folders.commonDataFolder, folders.tempFolder, folders.configFile);
    useProgramFolders();
    const ConfigLoadResult result = loadFile(ConfigEnvironment::current(), bInit, bKeepOnline);
    // A reset (bInit true) leaves the microphone named at start-up as it was.
    if (!bInit)
        setInitMicDevice(result.initMicDevice);
}

// All three are compared before one is written, so equal values stay silent and a real change
// raises one signal, after the last value is in place. A listener does not meet the new temp
// folder beside the old settings file.
void SettingsController::setWorkFolders(const QString& commonData, const QString& temp,
                                        const QString& configFile)
{
    SettingsPaths& p = m_paths;
    if (p.m_common_data_folder == commonData && p.m_temp_folder == temp && p.m_config_file == configFile)
        return;
    p.m_common_data_folder = commonData;
    p.m_temp_folder = temp;
    p.m_config_file = configFile;
    emit workFoldersChanged();
}

// Raises the same signal as setWorkFolders, so a listener has to read paths() to learn which of
// them moved.
void SettingsController::setTempFolder(const QString& temp)
{
    if (setAndTell(m_paths.m_temp_folder, temp))
        emit workFoldersChanged();
}

void SettingsController::setConfigFile(const QString& configFile)
{
    if (setAndTell(m_paths.m_config_file, configFile))
        emit workFoldersChanged();
}

// Compared as a set, like the work folders: four changed folders give one signal.
void SettingsController::setProgramFolders(const QString& app, const QString& paper, const QString& clipart,
                                           const QString& language)
{
    SettingsPaths& p = m_paths;
    if (p.m_app_folder == app && p.m_paper_folder == paper && p.m_clipart_folder == clipart &&
        p.m_language_folder == language)
        return;
    p.m_app_folder = app;
    p.m_paper_folder = paper;
    p.m_clipart_folder = clipart;
    p.m_language_folder = language;
    emit programFoldersChanged();
}

void SettingsController::setFileFilters(const QString& open, const QString& save, const QString& projectExt,
                                        const QString& contentsFilter, const QString& contentsExt)
{
    SettingsPaths& p = m_paths;
    if (p.m_open_filter == open && p.m_save_filter == save && p.m_proj_ext == projectExt &&
        p.m_contents_filter == contentsFilter && p.m_contents_ext == contentsExt)
        return;
    p.m_open_filter = open;
    p.m_save_filter = save;
    p.m_proj_ext = projectExt;
    p.m_contents_filter = contentsFilter;
    p.m_contents_ext = contentsExt;
    emit filtersChanged();
}

namespace
{

using Aspect = SettingsController::Aspect;
using C = ConfigInfo;

// Compares the text; == on two char pointers would compare addresses.
bool is(const char* a, const char* b)
{
    return qstrcmp(a, b) == 0;
}

// The match is exact, case included, so a listed name must be spelled just as the key table spells
// it.
bool oneOf(const char* key, std::initializer_list<const char*> keys)
{
    for (const char* k : keys)
        if (is(key, k))
            return true;
    return false;
}

// The file's groups decide, but for the mixed groups "Normal", "Option" and
// "Record".
Aspect aspectOfKey(const ConfigKeyDef& k)
{
    const char* g = k.group;
    if (is(g, "Position"))
        return Aspect::Layout;
    if (is(g, "Normal")) {
        if (oneOf(k.key, {"proj", "savenote"}))
            return Aspect::UserFolders;
        return is(k.key, "language") ? Aspect::Language : Aspect::Board;
    }
    // An "Option" key that no list below names ends up in Board. A new recording or layout key
    // therefore has to be listed here, or its own setter will refuse the field.
    if (is(g, "Option")) {
        if (oneOf(k.key, {"MenuLocation", "toolpos", "MonitorCount"}))
            return Aspect::Layout;
        if (oneOf(k.key, {"UseCountDownRecScreen", "UsePreviewRecScreen", "UseWatermarkRecScreen",
                          "UseCursorHighlight", "SelectMonitor"}))
            return Aspect::RecordOptions;
        // 17 is the length of "cursor_highlight_", so the prefix alone is compared.
        // "UseCursorHighlight" does not start with it and was already taken as a recording option
        // above.
        if (qstrncmp(k.key, "cursor_highlight_", 17) == 0)
            return Aspect::Highlight;
        if (oneOf(k.key, {"winmode_pen_type", "winmode_freepen_thick", "winmode_brush_thick", "winmode_trans_thick"}))
            return Aspect::ToolChoices;
        return Aspect::Board;
    }
    if (oneOf(g, {"Pen", "PenTypeWidth", "BtnTypeChecked", "PenColor", "Spot", "Blind"}))
        return Aspect::ToolChoices;
    // The list names what a recording does; a "Record" key left off it counts as a capture
    // setting.
    if (is(g, "Record")) {
        if (oneOf(k.key, {"Type", "Path", "Name", "Check", "ScreenRecordMonitor", "ScreenRecordMonitorRT",
                          "AutoStop", "ASHour", "ASMinute", "ASSecond", "ASNextAction", "RecExtesion"}))
            return Aspect::RecordOptions;
        return Aspect::Capture;
    }
    if (oneOf(g, {"iStream", "UserInfo"}))
        return Aspect::Account;
    if (is(g, "LastAppStatus"))
        return Aspect::LastStatus;
    if (is(g, "Shortkey"))
        return Aspect::Shortcuts;
    return Aspect::Board; // "Note", and the field-less "Database"
}

// A key that backs a record field, with its aspect worked out beforehand.
struct FieldRow {
    const ConfigKeyDef* key;
    Aspect aspect;
};

// Built on the first call and kept for the run. The rows point into the key table, so that table
// must stay in place as long as they do. Keys flagged NoField get no row, which also keeps them
// out of copyRecord and adopt.
const std::vector<FieldRow>& fieldRows()
{
    static const std::vector<FieldRow> rows = [] {
        std::vector<FieldRow> r;
        for (const ConfigKeyDef& k : ConfigKeyTable())
            if (!k.has(ConfigKeyDef::NoField))
                r.push_back({&k, aspectOfKey(k)});
        return r;
    }();
    return rows;
}

// One overload per field type, so the type of the argument picks which of the key's pointers is
// compared. A key of another type holds null there and cannot match a real member.
bool sameField(const ConfigKeyDef& k, int C::*f)
{
    return k.intField == f;
}
bool sameField(const ConfigKeyDef& k, bool C::*f)
{
    return k.boolField == f;
}
bool sameField(const ConfigKeyDef& k, QString C::*f)
{
    return k.textField == f;
}

// Walks the rows until the field turns up. adopt spares itself this search by reading the aspect
// from the row it is on.
template <class T>
Aspect aspectOfField(T C::*field)
{
    for (const FieldRow& r : fieldRows())
        if (sameField(*r.key, field))
            return r.aspect;
    // Reaching this point is undefined behaviour, not a fallback to Board: a new record field
    // needs its key in the table before a setter or aspectOf is given it.
    Q_UNREACHABLE(); // every field of the record has a key
    return Aspect::Board;
}

// Rests on Shortcuts being the last enumerator and on the values running from 0 without gaps: 10 +
// 1 gives 11. An aspect added after Shortcuts would index past the array in adopt.
constexpr int kAspectCount = int(Aspect::Shortcuts) + 1;

} // namespace

SettingsController::Aspect SettingsController::aspectOf(int C::*field)
{
    return aspectOfField(field);
}

SettingsController::Aspect SettingsController::aspectOf(bool C::*field)
{
    return aspectOfField(field);
}

SettingsController::Aspect SettingsController::aspectOf(QString C::*field)
{
    return aspectOfField(field);
}

// A new aspect needs its case here; without one its fields would change untold.
void SettingsController::tell(Aspect aspect)
{
    switch (aspect) {
    case Aspect::UserFolders: emit userFoldersChanged(); break;
    case Aspect::Language: emit languageChanged(); break;
    case Aspect::Board: emit boardOptionsChanged(); break;
    case Aspect::Layout: emit layoutChanged(); break;
    case Aspect::ToolChoices: emit toolChoicesChanged(); break;
    case Aspect::RecordOptions: emit recordOptionsChanged(); break;
    case Aspect::Capture: emit captureOptionsChanged(); break;
    case Aspect::Highlight: emit highlightChanged(); break;
    case Aspect::Account: emit accountChanged(); break;
    case Aspect::LastStatus: emit lastStatusChanged(); break;
    case Aspect::Shortcuts: emit shortcutsChanged(); break;
    }
}

// The caller picks the field freely, so a mismatch shows only at run time. setBoardOption with the
// language field finds Language where Board is asked for, logs a warning and leaves the record as
// it was.
template <class T>
void SettingsController::setIn(Aspect aspect, T C::*field, const T& value)
{
    if (aspectOfField(field) != aspect) {
        qWarning() << "SettingsController: a field of another aspect refused";
        return;
    }
    if (setAndTell(m_config.*field, value))
        tell(aspect);
}

// The header's inline setters call setIn from other source files, while its body is only here, so
// these three instantiations are what they link to. A further field type would need its line here
// and a sameField overload.
template void SettingsController::setIn<int>(Aspect, int C::*, const int&);
template void SettingsController::setIn<bool>(Aspect, bool C::*, const bool&);
template void SettingsController::setIn<QString>(Aspect, QString C::*, const QString&);

// Copies by the key table, so a member without a row keeps what the target had. In the scratch
// records made from the live one, that is its default value.
void SettingsController::copyRecord(ConfigInfo& to, const ConfigInfo& from)
{
    for (const FieldRow& r : fieldRows()) {
        const ConfigKeyDef& k = *r.key;
        if (k.intField)
            to.*k.intField = from.*k.intField;
        else if (k.boolField)
            to.*k.boolField = from.*k.boolField;
        else if (k.textField)
            to.*k.textField = from.*k.textField;
    }
}

// Overwrites only the fields that differ and marks their aspects, so several changed fields of one
// aspect raise one signal: setSpot with three new values tells the tool choices once. Signals go
// out in the order of the enumerators, and an identical record raises none.
void SettingsController::adopt(const ConfigInfo& next)
{
    bool changed[kAspectCount] = {};
    for (const FieldRow& r : fieldRows()) {
        const ConfigKeyDef& k = *r.key;
        bool differs = false;
        // An equal int falls through to the other two tests, whose pointers are null for an int
        // key, and so leaves differs false.
        if (k.intField && m_config.*k.intField != next.*k.intField) {
            m_config.*k.intField = next.*k.intField;
            differs = true;
        } else if (k.boolField && m_config.*k.boolField != next.*k.boolField) {
            m_config.*k.boolField = next.*k.boolField;
            differs = true;
        } else if (k.textField && m_config.*k.textField != next.*k.textField) {
            m_config.*k.textField = next.*k.textField;
            differs = true;
        }
        if (differs)
            changed[int(r.aspect)] = true;
    }
    // Told once the whole record is in place, so a listener reads it whole.
    for (int a = 0; a < kAspectCount; ++a)
        if (changed[a])
            tell(Aspect(a));
}

// The recording kind is set even when the record is unchanged, so loading again undoes a kind
// chosen since through setRecType. It comes after adopt, when the record is already in place for
// listeners of recTypeChanged.
void SettingsController::load(const ConfigInfo& c)
{
    adopt(c);
    setRecType(c.Type);
}

ConfigLoadResult SettingsController::loadFile(const ConfigEnvironment& env, bool bInit, bool bKeepOnline)
{
    // Loading into a copy leaves the live record untouched until LoadConfigInfo is done. Fields it
    // does not write keep their present values, since the copy starts from them.
    ConfigInfo next;
    copyRecord(next, m_config);
    const ConfigLoadResult result = LoadConfigInfo(next, env, m_paths.m_config_file, bInit, bKeepOnline);
    load(next);
    return result;
}

bool SettingsController::saveFile(const ConfigFile::SaveOptions& options, bool previewKept) const
{
    // The preview choice is swapped in a copy, so the live record keeps the value this run works
    // with and no signal is raised.
    ConfigInfo written;
    copyRecord(written, m_config);
    written.use_preview_recScreen = previewKept;
    return ConfigFile(m_paths.m_config_file).save(written, options);
}

void SettingsController::setProjectFolder(const QString& folder)
{
    setIn(Aspect::UserFolders, &C::proj, folder);
}

void SettingsController::setNoteFolder(const QString& folder)
{
    setIn(Aspect::UserFolders, &C::savenote, folder);
}

void SettingsController::setRecordFolder(const QString& folder)
{
    setIn(Aspect::RecordOptions, &C::Path, folder);
}

// Goes through change because the defaults are applied by a function that gets the whole record:
// whichever fields it alters, their aspects are told.
void SettingsController::resetFolders(const ConfigEnvironment& env)
{
    change([&](ConfigInfo& c) { ApplyFolderDefaults(c, env); });
}

void SettingsController::setLanguage(int language)
{
    setIn(Aspect::Language, &C::language, language);
}

void SettingsController::resetOptions()
{
    change([](ConfigInfo& c) { ApplyOptionDefaults(c); });
}

// Both coordinates go in with one edit, so a listener does not read a new x with an old y.
void SettingsController::setFloatingPos(int x, int y)
{
    change([&](ConfigInfo& c) {
        c.floatingX = x;
        c.floatingY = y;
    });
}

void SettingsController::setSpot(int trans, int size, int type)
{
    change([&](ConfigInfo& c) {
        c.SpotTrans = trans;
        c.SpotSize = size;
        c.SpotType = type;
    });
}

void SettingsController::setScreenRecordArea(int monitor, const QString& area)
{
    change([&](ConfigInfo& c) {
        c.ScreenRecordMonitor = monitor;
        c.ScreenRecordMonitorRT = area;
    });
}

void SettingsController::resetCameraQuality(int ratio)
{
    change([&](ConfigInfo& c) {
        c.VideoPreset = 2;
        c.rec_videoratio = ratio;
        c.VideoQuality = 1;
        c.VideoFrameRate = 2;
    });
}

// The reset also switches rec_pcsound off, besides the two quality values.
void SettingsController::resetMicQuality()
{
    change([](ConfigInfo& c) {
        c.rec_pcsound = false;
        c.AudioQuality = 2;
        c.AudioBitRate = 2;
    });
}

void SettingsController::resetScreenQuality()
{
    change([](ConfigInfo& c) {
        c.ScreenPreset = 2;
        c.ScreenQuality = 0;
        c.ScreenFrameRate = 5;
    });
}

// Size and slider position are stored in one edit so that the two stay in step; the alpha below is
// kept the same way.
void SettingsController::setHighlightSize(int size, int slider)
{
    change([&](ConfigInfo& c) {
        c.cursor_highlight_size = size;
        c.cursor_highlight_slider1 = slider;
    });
}

void SettingsController::setHighlightAlpha(int alpha, int slider)
{
    change([&](ConfigInfo& c) {
        c.cursor_highlight_color_tran = alpha;
        c.cursor_highlight_slider2 = slider;
    });
}

// User_LoginSuccess and UserSocial are not touched here and keep their values, while
// setSocialSignedIn sets both to true.
void SettingsController::setSignedIn(const QString& id, const QString& nickName, const QString& siteCode, int idx,
                                     int grade)
{
    change([&](ConfigInfo& c) {
        c.User_ID = id;
        c.UserNickName = nickName;
        c.UserSiteCode = siteCode;
        c.UserIdx = idx;
        c.User_Grade = grade;
    });
}

void SettingsController::setSocialSignedIn(const QString& id, const QString& nickName, int idx, int grade)
{
    change([&](ConfigInfo& c) {
        c.User_ID = id;
        c.UserNickName = nickName;
        c.User_LoginSuccess = true;
        c.UserSocial = true;
        c.UserSiteCode.clear();
        c.UserIdx = idx;
        c.User_Grade = grade;
    });
}

// Resets the user's own fields only; the other settings of the account aspect stay. The index goes
// to -1, not to 0 like the grade.
void SettingsController::clearAccount()
{
    change([](ConfigInfo& c) {
        c.User_ID.clear();
        c.UserNickName.clear();
        c.User_LoginSuccess = false;
        c.UserSocial = false;
        c.User_Grade = 0;
        c.UserSiteCode.clear();
        c.UserIdx = -1;
    });
}

// Leaves the note name of an earlier status in the record; the overload below replaces both.
void SettingsController::setLastStatus(bool crashed)
{
    setIn(Aspect::LastStatus, &C::LastIsCrash, crashed);
}

void SettingsController::setLastStatus(bool crashed, const QString& note)
{
    change([&](ConfigInfo& c) {
        c.LastIsCrash = crashed;
        c.LastQDKName = note;
    });
}

// Shortcuts count from 1. The range is checked before the edit, as ShortKeyUse and ShortKeyValue
// are then called with n; a number outside it is ignored without a message.
void SettingsController::setShortcut(int n, bool use, const QString& value)
{
    if (n < 1 || n > C::kShortKeyCount)
        return;
    change([&](ConfigInfo& c) {
        c.ShortKeyUse(n) = use;
        c.ShortKeyValue(n) = value;
    });
}

// The list counts from 0 and the shortcuts from 1, so pairs[0] becomes shortcut 1. A list of three
// sets shortcuts 1 to 3 and leaves the rest; entries beyond kShortKeyCount are dropped.
void SettingsController::setShortcuts(const QVector<Shortcut>& pairs)
{
    change([&](ConfigInfo& c) {
        for (int n = 1; n <= C::kShortKeyCount && n <= pairs.size(); ++n) {
            c.ShortKeyUse(n) = pairs[n - 1].use;
            c.ShortKeyValue(n) = pairs[n - 1].value;
        }
    });
}

// The name is kept with the paths, not in the record, so saveFile does not write it.
void SettingsController::setInitMicDevice(const QString& device)
{
    if (setAndTell(m_paths.m_init_config_mic_device, device))
        emit micDeviceChanged();
}

// Changes the kind for this run only: the record's Type stays, and with it what saveFile writes.
void SettingsController::setRecType(int type)
{
    if (setAndTell(m_paths.rec_type, type))
        emit recTypeChanged();
}

// The switches are no part of the record, so they have no aspect and saveFile leaves them out.
// They share one signal, and a listener reads switches() to see which one moved.
void SettingsController::setSwitch(bool DeveloperSwitches::*field, bool on)
{
    if (setAndTell(m_switches.*field, on))
        emit switchesChanged();
}

void SettingsController::setDebugMode(bool on)
{
    setSwitch(&DeveloperSwitches::m_bDebugMode, on);
}

void SettingsController::setCollaboPacket(bool on)
{
    setSwitch(&DeveloperSwitches::m_bCollaboPacket, on);
}

void SettingsController::setCursorImg(bool on)
{
    setSwitch(&DeveloperSwitches::m_bCursorImg, on);
}

void SettingsController::setInterpolation(bool on)
{
    setSwitch(&DeveloperSwitches::m_bInterpolation, on);
}

void SettingsController::setAntialiasing(bool on)
{
    setSwitch(&DeveloperSwitches::m_bAntialiasing, on);
}
