/*
 * Declares the settings window as one large widget class, together with a small label that paints
 * a highlight sample. The window is filled after construction: InitEnvSet takes the texts, device
 * lists, scale and settings controller, and the page builders then lay out widgets that come from
 * the generated Ui class. User changes arrive in slots, go to the record through the controller,
 * and are announced to the rest of the program by signals. Nearly all state is public and shared
 * between source files, so a field changed for one page can affect another. Camera and microphone
 * tests add future watchers, an atomic flag and a mutex beside the ordinary GUI state.
 */
#pragma once

#include "core/records/CamDeviceInfo.h"

#include <QColor>
#include <QFutureWatcher>
#include <QLabel>
#include <QMap>
#include <QMutex>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

namespace Ui
{
class EnvSetDlg;
}
namespace camera
{
class FrameSource;
}
namespace micsample
{
class Recorder;
class Player;
} // namespace micsample
// This header needs these types only by name, as pointers, references or a pointer to member, so a
// change inside one of them does not recompile its includers. A source file that uses their
// members includes the full definition itself.
struct ConfigInfo;
class SettingsController;
class Switch;
class QComboBox;
class QPushButton;
class QScrollArea;
class QTimer;
class QAbstractButton;

// The sample of the cursor highlight: one filled circle round the centre.
class EffectLabel : public QLabel
{
    Q_OBJECT
public:
    explicit EffectLabel(QWidget* parent = nullptr);
    ~EffectLabel() override;

    // These are plain fields, so assigning one does not schedule a repaint; call update() on the
    // label after a change that should be seen.
    double m_dpi_ratio = 1.0;
    // A default-constructed QColor is invalid, so a colour has to be assigned before the sample
    // can show a meaningful one.
    QColor m_color;
    int m_radius = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The settings window: a frameless tool window with page groups on the left,
// tabs on the right and eight pages. It edits the settings record in place
// and reports each change to the main window by a signal.
class EnvSetDlg : public QWidget
{
    Q_OBJECT

public:
    explicit EnvSetDlg(QWidget* parent = nullptr);
    // Has to be defined in a source file that sees the whole camera::FrameSource: m_cam_capture is
    // a unique_ptr to a type that is only forward declared here, and its deleter needs the
    // complete type.
    ~EnvSetDlg() override;

    // The constructor gets nothing but a parent, so this call is where the settings, the scale,
    // the texts and the device lists come in. The page builders depend on such data: the language
    // page, for one, reads the scale, the font family, the language folder and the stored language
    // while it places its buttons.
    void InitEnvSet(QString font_family, SettingsController* settings, double dpi_ratio,
                    QVector<QString> config_texts, QVector<QString> selrectype_texts,
                    QVector<QString> env_texts, QVector<QString> device_mic, QVector<QString> device_cam,
                    QMap<QString, CamDeviceInfo> cam_map, QString temp_path);
    void ShowDlg(QRect parent_rt);
    void Show_ScrollArea(int sa_tab);
    void HideAllScrollArea();
    void MakeTabButtonRePosition();
    void RunRecordSetting();
    void RunShortKeySetting();
    void RunInfoSetting();

    // values
    void ResetControl();
    // The window-mode bar's current pen colour: what the highlight sample
    // shows while it follows the pen (opened next, the dialog takes it).
    void SetHighlightPenColor(const QColor& color);
    void InitRecDevice();
    void InitRecOption();
    void InitCommon();
    void InitWindowMode();
    void InitPansorMode();

    // style builders
    QString GetStyle_ColorButton(QWidget* button, bool enabled) const;
    QString GetStyle_ComboBox(const QString& family, int pt, int arrow, bool enabled) const;
    QString GetStyle_EditLine(bool highlighted, int pt, const QString& family) const;
    QString GetStyle_GrayButton(const QString& family, int pt, int radius) const;
    QString GetStyle_InitButton(const QString& family, int pt, int radius) const;
    QString GetStyle_MicLevelBar(int radius, bool enabled) const;
    QString GetStyle_Slider(bool enabled) const;
    QString GetStyle_SubLabel(const QString& family, int pt) const;
    QString GetStyle_TestButton(bool active) const;
    QString GetStyle_TestProgressBar(int mode, bool enabled) const;
    // The size is in points and is passed unscaled, 13 on the program page, while pixel lengths go
    // through k(). Running a point size through k() as well would enlarge text twice on a scaled
    // display.
    QString GetStyle_WhiteLabel(const QString& family, int pt) const;
    QString GetStyle_WhiteLabelEnable(bool enabled, int pt, const QString& family) const;
    void Set_ScrollArea_Style(QScrollArea* area, QWidget* content, bool vertical);
    void GetStyle_PreviewMsgLabel();
    // The result is a width in real pixels. Callers hand it straight to resize() or compare it
    // with a width that is already scaled, so it must not go through k() again.
    int GetTextWidth(QWidget* widget, const QString& text) const;

    // pages
    void Set_Rec_Device_Scrollarea(int x, int y, int w, int h);
    void Set_Rec_Option_Scrollarea(int x, int y, int w, int h);
    void Set_Base_Common_Scrollarea(int x, int y, int w, int h);
    void Set_Base_WindowMode_Scrollarea(int x, int y, int w, int h);
    void Set_Base_PansorMode_Scrollarea(int x, int y, int w, int h);
    void Set_Base_Lang_Scrollarea(int x, int y, int w, int h);
    void Set_Info_Program_Scrollarea(int x, int y, int w, int h);
    void Set_Info_ShortCut_Scrollarea(int x, int y, int w, int h);
    void Set_PenPointStyle();
    // Leaves one language button checked and unchecks the other 24. An index outside 0 to 24
    // matches no button, so each of them is unchecked.
    void CheckLangBtn(int LangIdx);
    void OptLanguage(QPushButton* Btn, int LangIdx, QString strLanguage);
    void Set_UserInfo_WithAutosize(QString user_login_str);
    void setInputShortKey(bool ctrl, bool shift, bool alt, QString key);
    void SaveShortKey();
    void CheckShortKeyDuplicate();
    void GetCameraSupportResolutions(QString cam_name);
    void SetIndex_CamreaResolution_cbx(int rec_video_ratio);
    void ChangeStyle_CameraShape();
    void CamThreadStop();
    void Set_CursorHighlight_Control(bool is_active);
    void SetPenColorCheckIcon(QPushButton* button, bool enabled);
    void Set_RecAutoExit_Control(bool is_active);
    int autoStopTimeCheck();

    // getters for the recording
    QString GetMicName() const;
    QString GetCamName() const;
    int GetCamIndex() const;
    bool IsCheckedPCSoundRec() const;
    bool IsCheckedAutoExit() const;
    bool IsCameraAvailable() const;
    static int GetClosestValue(const QList<int>& list, int value);

    // device tests and hot-plug
    void RunCamWorking();
    void Set_Mic_Control(bool enable);
    void Set_Mic_Level(int level);
    void Reset_USBDevice_Change(QVector<QString> mic_devices, QVector<QString> cam_devices,
                                QMap<QString, CamDeviceInfo> cam_map, QString mic, QString cam);
    void PlayWavFile(QString wav_file);
    bool isMicTestRunning() const { return m_micTestRunning; }
    // This flag is atomic and may be read from another thread, whereas the microphone flag above
    // it is a plain bool and belongs to the GUI thread alone.
    bool isCamTestRunning() const { return m_is_cam_test_running.load(); }
    QString micSamplePath() const { return m_micSamplePath; }

    // Where the help and account pages live; a setting of the installation.
    static QString SiteAddress();
    // What opens a listed device (a capture node, a sound-server source).
    void SetDeviceNodeLookup(std::function<QString(const QString&)> lookup) { m_node_of = std::move(lookup); }

signals:
    void sig_show_envset();
    // The number tells which action was used. The program page sends 305 for the update history,
    // 306 for the home page, 307 for the blog, 308 for the video channel, 309 for questions and
    // 310 for a bug report, so a receiver has to keep to the same numbers.
    void sig_FunctionLog_Count(int type);
    void sig_EnvSet_Close();
    void sig_SetMicDevice(QString name);
    void sig_Progress_Mic(bool on);
    void sig_SetCameraDevice(QString name);
    void sig_PCSound(bool on);
    void sig_Change_CamShape(int shape);
    void sig_SelectScreen();
    void sig_PentipType(int type);
    void sig_BasePage(int page);
    void sig_MenuLoation(int location);
    void sig_CheckCursor(bool on);
    void sig_LaserShowTime(int seconds);
    // Deleting an account ends here as well: slot_btn_delete_account finishes by calling
    // slot_btn_logout, which runs slot_btn_close and then emits this signal.
    void sig_Logout();
    void sig_DeleteAccount();
    void sig_keyInputStatus(bool inputting);
    // A camera-test picture for the GUI thread.
    void sig_CamTestFrame(QImage image);

public slots:
    void slot_btn_close();
    void slot_btn_rec_set();
    void slot_btn_env_set();
    void slot_btn_shortkey();
    void slot_btn_info();
    void slot_btn_help();
    void slot_btn_tab1();
    void slot_btn_tab2();
    void slot_btn_tab3();
    void slot_btn_tab4();
    void slot_btn_display();
    void slot_btn_total_init();
    void slot_btn_rec_device_init();
    void slot_btn_rec_option_init();
    void slot_btn_common_init();
    void slot_btn_windowmode_init();
    void slot_btn_pansor_init();

    // common page
    void slot_btn_penpoint1();
    void slot_btn_penpoint2();
    void slot_btn_penpoint3();
    void slot_btn_penpoint4();
    void slot_btn_penpoint5();
    void slot_switch_pressure(bool flag);
    void slot_switch_delete_confirm(bool flag);
    void slot_switch_cursor_view_check(bool flag);
    void slot_cbx_useenv_IndexChanged(int idx);
    // board mode
    void slot_cbx_basepage_IndexChanged(int idx);
    void slot_cbx_toolbar_IndexChanged(int idx);
    void slot_cbx_baseproject_IndexChanged(int idx);
    void slot_switch_auto_pen_thick(bool flag);
    void slot_switch_dclick_toolbar(bool flag);
    // window mode
    void slot_switch_auto_total_remover(bool flag);
    void slot_cbx_laser_showtime_IndexChanged(int idx);
    void slot_switch_auto_pen_swap(bool flag);
    // information
    void slot_btn_update_history();
    void slot_btn_qa();
    void slot_btn_bug();
    // The text argument of the link slots is the address inside the clicked link, in the form
    // QLabel::linkActivated delivers it, and not the visible caption.
    void slot_label_homepage(QString homepage);
    void slot_label_blog(QString blog);
    void slot_label_youtube(QString youtube);
    void slot_label_exthelplink(QString helplink);
    void slot_label_cutinfo(QString cutinfolink);
    void slot_btn_logout();
    void slot_btn_delete_account();
    // shortcuts
    void slot_btn_total_check();
    void slot_btn_total_uncheck();
    void slot_checkBox_check(bool val);
    void slot_textEdit_change(QString newText);
    void slot_btn_shortkey_init();
    void slot_btn_shortcut_link();
    // recording devices
    void slot_cbx_device_mic_IndexChanged(int idx);
    void slot_cbx_device_bitrate_IndexChanged(int idx);
    void slot_cbx_device_camera_IndexChanged(int idx);
    void slot_cbx_device_resolution_IndexChanged(int idx);
    void slot_cbx_device_shape_IndexChanged(int idx);
    void slot_switch_pcsound_rec(bool flag);
    // recording options
    void slot_cbx_rec_ext_IndexChanged(int idx);
    void slot_cbx_rec_quality_IndexChanged(int idx);
    void slot_btn_rec_option_savepath();
    void slot_switch_input_filename_before_rec(bool flag);
    void slot_switch_watermark(bool flag);
    // cursor highlight
    void slot_switch_cursor(bool flag);
    void slot_slider_valuechanged_cursor_size(int value);
    void slot_slider_valuechanged_cursor_trans(int value);
    void slot_btn_change_color();
    void slot_btn_check_pen_color();
    // automatic stop
    void slot_switch_autoexit(bool flag);
    void slot_cbx_autoexit_hour_IndexChanged(int idx);
    void slot_cbx_autoexit_min_IndexChanged(int idx);
    void slot_cbx_autoexit_sec_IndexChanged(int idx);
    void slot_cbx_autoexit_after_IndexChanged(int idx);
    void slot_cbx_autoexit_IndexChanged(int idx);
    // device tests
    void slot_btn_mic_test();
    void slot_timer_update();
    void slot_timer_blink_update();
    void slot_mic_record_updateProgress(qint64 duration);
    void slot_mic_record_displayErrorMessage();
    void slot_mic_play_durationChanged(qint64 duration);
    void slot_mic_play_positionChanged(qint64 pos);
    void slot_mic_play_finished();
    void slot_mic_play_error();
    void slot_test_thread_started();
    void slot_test_thread_finished();
    void slot_cam_test_thread_started();
    void slot_cam_test_thread_finished();

    // language buttons
    void slot_btn_lang_KOR();
    void slot_btn_lang_ENG();
    void slot_btn_lang_JPN();
    void slot_btn_lang_CHS();
    void slot_btn_lang_CHT();
    void slot_btn_lang_DEU();
    void slot_btn_lang_PTB();
    void slot_btn_lang_FRA();
    void slot_btn_lang_ITA();
    void slot_btn_lang_IND();
    void slot_btn_lang_PLK();
    void slot_btn_lang_RUS();
    void slot_btn_lang_ROM();
    void slot_btn_lang_DAN();
    void slot_btn_lang_ESN();
    void slot_btn_lang_BGR();
    void slot_btn_lang_LTH();
    void slot_btn_lang_CSY();
    void slot_btn_lang_FIN();
    void slot_btn_lang_NON();
    void slot_btn_lang_SVE();
    void slot_btn_lang_FAR();
    void slot_btn_lang_ARA();
    void slot_btn_lang_VIT();
    void slot_btn_lang_HEB();

protected:
    // Qt calls this only for objects on which this window was installed as an event filter.
    // Returning true swallows the event, so events that are not handled here must be passed on for
    // the watched widget to keep working.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public:
    // Texts by key; an absent key reads empty.
    QString env(int key) const { return m_env_texts.value(key - 9000); }
    QString cfg(int key) const;
    // Scales a design length to real pixels and cuts off the fraction. At a ratio of 1.25, k(15)
    // is 18 rather than 18.75, and k(2) + k(3) is 2 + 3 = 5 while k(5) is 6. Merging or splitting
    // scaled terms can therefore move a layout by a pixel.
    int k(double v) const { return int(v * m_dpi_ratio); }

    int m_curr_env = 1;
    bool m_is_page_building = false;
    // While the controls are filled from the record (ResetControl) their
    // change slots only show the value: what is shown is what is stored, and
    // only the user's own change writes one.
    bool m_is_filling = false;
    // The switches start null and are filled later; MakeRowSwitch takes the pointer by reference
    // for that purpose. Code that may run before a page is built has to check for null first.
    Switch* m_switch_pcsound_rec = nullptr;
    Switch* m_switch_input_filename_before_rec = nullptr;
    Switch* m_switch_watermark = nullptr;
    Switch* m_switch_cursor = nullptr;
    Switch* m_switch_autoexit = nullptr;
    EffectLabel* m_effect_label = nullptr;
    int m_camera_shape = 1;
    bool m_camera_resolution_combo_working = false;
    // A default QMutex is not recursive: a method that holds it must not call another one that
    // locks it, or the thread waits for itself.
    QMutex m_device_mutex;
    QColor m_highlight_button_color{255, 255, 0, 255};
    // Same yellow as the button colour, but with alpha 128 of 255, so the sample starts about half
    // transparent while the button shows the colour solid.
    QColor m_highlight_sample_color{255, 255, 0, 128};
    QColor m_highlight_pen_color{0, 0, 0, 255};
    int m_pentip_index = 0;
    Switch* m_switch_pressure = nullptr;
    Switch* m_switch_delete_confirm = nullptr;
    Switch* m_switch_cursor_view = nullptr;
    Switch* m_switch_auto_total_remover = nullptr;
    Switch* m_switch_auto_pen_swap = nullptr;
    Switch* m_switch_auto_pen_thick = nullptr;
    Switch* m_switch_dclick_toolbar = nullptr;
    QTimer* m_mic_test_timer = nullptr;
    QTimer* m_blink_timer = nullptr;
    micsample::Recorder* m_mic_recorder = nullptr;
    micsample::Player* m_mic_player = nullptr;
    std::atomic<bool> m_is_cam_test_running{false};
    // The watcher reports through signals in the thread it lives in. Destroying it neither cancels
    // the task nor waits for it, so a test that uses this window's members has to be over before
    // the window goes.
    QFutureWatcher<void> m_cam_test_watcher;
    std::unique_ptr<camera::FrameSource> m_cam_capture;
    QVector<QString> m_config_texts;
    QVector<QString> m_selrectype_texts;
    // env() subtracts 9000 to get the position here, so env(9074) reads entry 74. QVector::value
    // gives an empty text for a position outside the list, which is why a short list leaves
    // captions blank instead of crashing.
    QVector<QString> m_env_texts;
    QVector<QString> m_device_mic;
    QVector<QString> m_device_cam;
    QMap<QString, CamDeviceInfo> m_device_cam_map;
    QFutureWatcher<void> m_mic_test_watcher;
    bool m_micTestRunning = false;
    int m_micTestStep = 500;
    int m_micTestLength = 5000;
    int m_micTestTicks = 0;
    bool m_blinkOn = false;
    QString m_micSamplePath;
    // Starts at 0, so a play position may be divided by it only once a real duration has come in.
    qint64 m_micPlayDuration = 0;
    Ui::EnvSetDlg* ui = nullptr;
    bool m_is_mouse_press = false;
    QPoint m_press_pos;
    QPoint m_press_global_pos;
    int m_press_move_length = 0;
    bool m_is_button_down = false;
    QString m_user_dir_path;
    QString m_language_dir; // the language files, with a trailing '/'

    QString m_temp_path;
    QString m_font_family;
    // the settings, read through m_config_info and changed through m_settings
    const ConfigInfo* m_config_info = nullptr;
    // Starts null, like m_config_info. The page builders and OptLanguage use these pointers
    // without a check, so both have to be set before a page is built or a language is clicked.
    SettingsController* m_settings = nullptr;
    // While this is still 0, k() returns 0 for any length and the widgets placed with it collapse
    // to nothing, so the ratio must be known before the first layout.
    double m_dpi_ratio = 0;
    int m_nKeyInputEditIndex = 0;
    bool m_bShortKeyDuplicate = false;
    // Set while the monitor chooser opened from the common page is up: the
    // window comes back when the choice ends.
    bool m_reopen_after_monitor = false;

private:
    // A row switch: made once, loaded off without reaching its slot.
    Switch* MakeRowSwitch(Switch*& sw, QWidget* parent, const QRect& title);
    void SetSwitch(Switch* sw, bool value);
    // The on/off rows whose slot shows the state under the title and keeps
    // it in the record (the cursor view only shows it).
    enum class SwitchRow {
        PcSound,
        FileName,
        Watermark,
        Cursor,
        Pressure,
        DeleteConfirm,
        CursorView,
        AutoPenThick,
        DoubleClickBar,
        AutoTotalRemover,
    };
    // False, and nothing done, while the row's switch is not made yet.
    bool SwitchChanged(SwitchRow row, bool on);
    void MakeHelpButton(QPushButton* button, const QPoint& at, int key);
    // Adding the first item to an empty QComboBox moves its index from -1 to 0 and emits
    // currentIndexChanged. A slot that is already connected therefore runs during the filling,
    // without any choice by the user.
    void FillCombo(QComboBox* combo, const QStringList& items);
    // Names the page it resets; without one, every setting.
    bool AskReset(int pageCaption = 0);
    int ShowDuplicateWarning();
    void ConnectRecorder();
    void OpenWebPage(const QString& address);
    // The pointer to member names the int field of the settings record that belongs to the combo,
    // so one body can serve several time lists that differ only in their field. The caller passes
    // it as &ConfigInfo::field.
    void TimeSlot(QComboBox* combo, int idx, int ConfigInfo::*stored, const char* name);
    // Touches widgets, so it has to run on the GUI thread. A picture taken on another thread gets
    // there through sig_CamTestFrame.
    void ShowCamFrame(const QImage& image);
    void EndMicTest();
    // Empty until SetDeviceNodeLookup is called. Calling an empty std::function throws
    // std::bad_function_call, so test it before use.
    std::function<QString(const QString&)> m_node_of;
};
