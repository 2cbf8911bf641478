#pragma once

#include "mainwindow/buttons/ButtonData.h"
#include "windowmode/bar/WindowModeBarLayout.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QAbstractButton;
class QCloseEvent;
class QLabel;
class QParallelAnimationGroup;
class QPushButton;
struct ConfigInfo;

namespace Ui
{
class Note_WindowModeFloatingWidgetNew;
}

// The vertical tool bar that floats over the desktop in window mode. It acts
// on nothing itself: every button becomes a signal to the main window, the
// desktop overlay or a popup; the main window calls back to keep the checked
// tool, the colours and the recording controls in step.
class Note_WindowModeFloatingWidgetNew : public QWidget
{
    Q_OBJECT

public:
    // The program is ending: a close of the bar (the application closes
    // every window on its way out) is taken, not passed on.
    void SetProgramEnding() { m_bProgramEnding = true; }

    explicit Note_WindowModeFloatingWidgetNew(QWidget* parent = nullptr);
    ~Note_WindowModeFloatingWidgetNew() override;

    void InitWidget(const ConfigInfo* config, double dpiRatio, QVector<QString> common, QVector<QString> menu,
                    bool flag);
    void SetButtonDatas(const QVector<QString>& env, const QVector<QString>& menu,
                        const QVector<QString>& hint, const QVector<QString>& trayIcon);

    // Button table and painting.
    void InsertBtnData(const QString& key, const QString& folder, const QString& base, const QString& toolTip,
                       const QString& suffix = QString());
    void InsertBtnDataOver(const QString& key, const QString& folder, const QString& base,
                           const QString& toolTip, const QString& suffix = QString());
    QString GetBtnImagePath(const QString& key, int state, QString& toolTip) const;
    void SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key, int state);

    // Style and static layout when window mode starts (2 = a screen recording runs).
    void OptSetWidget(int nRecType, bool bPreviewVisible);
    void OptSetWidgetBtnLocationNew(int nRecType, bool bPreviewVisible);

    // Tool state, set by the main window.
    void SetBtnChecked(int kind);
    void SetPenType(int type);
    void SetEraseType(int type);
    void SetColorBtnChecked(int which);
    bool isMouseBtnChecked() const;
    bool isPenBtnChecked() const;
    bool isEraseBtnChecked() const;
    bool isColorBtnChecked(int which) const;
    // The colour of the checked colour button (button 1 before button 2),
    // entry 0 of the colour table when neither is checked.
    QColor CheckedPenColor() const;
    void RunShortCutKey(int action);
    void EraserBtnOnOff(bool flag);

    // Recording controls.
    void RecBtnRelocation(bool isRec);
    void RecBtnEnable(bool enable);
    void SetRecBtnEnable(bool enable);
    void SetBtnChanged(int which, const QString& key);
    void SetBtnDisable(int which, bool disable);
    void SetExitBtnEnable(bool enable);
    // backToMouse: the pause of a window-mode recording also leaves the pen.
    void SetDrawBtnsEnable(bool enable, bool backToMouse = true);
    void SetCamPreview(bool shown);
    void SetRecTimeInfo(const QString& text);
    void SetRecTimeColor(int r, int g, int b);
    void ShowRecTime(bool show);
    void SetRecordMicLevel(int level);
    void ShowCaptureCount();
    void RelocationBtnForShrinkExpand();

    // The four animated relayouts and their second steps.
    void RelocToNoRecordBasicWithAni();
    void RelocToNoRecordShrinkWithAni();
    void RelocToRecordBasicWithAni();
    void RelocToRecordShrinkWithAni();
    void RelocToNoRecordBasicWithAniSub();
    void RelocToRecordShrinkWithAniSub();
    void RelocToRecordBasicWithAniSub();

    int AniMode() const { return m_ani_mode; }
    int AniDuration() const { return m_ani_duration; }
    QWidget* FormWidget(WindowModeBarLayout::Item item) const;

    // Read and written by the main window.
    int m_nPenType = 1;
    int m_nEraseType = 2;
    int m_color1_idx = 10;
    int m_color2_idx = 0;
    QColor m_penColors[15];
    bool m_preview_show = true;
    int m_capture_count = 0;
    bool m_laser_mode = false;
    bool m_shrink_mode = false;
    bool m_screen_recording = false;

public slots:
    void OptMouse();
    void OptPen();
    void OptCol1();
    void OptCol2();
    void OptErase();
    void OptEraseAll();
    void OptEraseForShotCut();
    void OptCapture();
    void OptScreen();
    void OptRecordScreen();
    void OptRecordPause();
    void OptPreviewSH();
    void OptClose();
    void OptTray();
    void Slot_Env();
    void OptExit();
    void OptShrinkExpand();
    void OptColorBtn(int colorIdx);
    void OptColorBtnTemp(int color1_idx, int color2_idx);
    QString GetColorFromColorIdx(int color_idx) const;
    void Slot_ActivateWinModeFloating();
    void slot_grp_ani_finished();

signals:
    void Signal_Pen(int InstanceNum, bool BtnChecked, QPoint BtnStartPos);
    void Signal_Color1(int InstanceNum, bool BtnChecked, QPoint BtnStartPos, int idx = 0);
    void Signal_Color2(int InstanceNum, bool BtnChecked, QPoint BtnStartPos, int idx = 0);
    void Signal_Eraser(int InstanceNum, bool BtnChecked, QPoint BtnStartPos);
    void Signal_setEraseKind(QString kind, int InstanceNum);
    void Signal_WriteMode();
    void Signal_MouseMode();
    void Signal_SetColor(QColor color);
    void Signal_LaserView_Color(QColor color);
    void Signal_LaserView_ShowHide(bool bFlag, bool bDeleteAll);
    void Signal_WindowModeColorSet();
    void Signal_PreviewAssist_SetColor(QColor color);
    void Signal_Capture(QPoint BtnStartPos);
    void Signal_CaptureImport();
    void Signal_Screen(QPoint BtnStartPos);
    void Signal_WinModeRecordScreen();
    void Signal_Pause();
    void Signal_CamPreviewShowForRecScreen();
    void Signal_CamPreviewHideForRecScreen();
    void Signal_ActivateAreaWidget();
    void Signal_WidgetHideAll(QString notHide = QString(), int MenuLevel = 0, int MultiWrite_InstanceNum = 0);
    void Signal_MainDlgShow();
    void Signal_TrayMode();
    void Signal_CloseFromWindowMode(QRect screen_rt);
    void sig_env();
    void Signal_FunctionLog_Count(int type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_bProgramEnding = false;
    void PenOn();
    void MouseOn();
    void PenOnAfterColor();
    void EnterPenMode();
    void EnterEraseMode();
    using ColorSignal = void (Note_WindowModeFloatingWidgetNew::*)(int, bool, QPoint, int);
    // Both colour columns: a click on the active one opens its popup, on the
    // other one makes it the active column.
    void OptColumn(QPushButton* own, QPushButton* other, const QString& ownKey, const QString& otherKey,
                   ColorSignal signal, int idx, int countCode);
    bool AutoPenBlocked() const;
    void PaintColumn(QPushButton* button, const QString& key, int state);
    void PaintSmall(QPushButton* button, const QString& key, int state);
    QPoint ButtonPos(QWidget* button) const;
    bool HoverKey(QPushButton* button, QString& key, int& size) const;
    void CollapseColumn();
    void StartBarGroup(WindowModeBarLayout::Mode mode, const char* tag);
    void RunSecondStep(WindowModeBarLayout::Mode mode);
    void Fly(QWidget* widget, const QRect& from, const QRect& to);
    void EmitClose();

    Ui::Note_WindowModeFloatingWidgetNew* ui;

    WindowModeBarDrag m_drag;
    double m_dpiRatio = 1.0;
    int m_btnWidth = 40;
    int m_btnHeight = 40;
    ButtonTable m_btnDatas;
    QString m_color1_key;
    QString m_color2_key;
    QString m_record_key;
    QString m_preview_key;
    QString m_pause_key;
    QString m_shrink_key;
    QString m_env_key;
    const ConfigInfo* m_config = nullptr;
    bool m_flag = false;
    bool m_smallTimeFont = false;
    QLabel* m_captureBadge = nullptr;
    bool m_preview_visible = false;

    int m_ani_mode = 1;
    int m_ani_duration = 200;
    QPointer<QParallelAnimationGroup> m_ani_group;
    bool m_after_rec_stop = false;
    bool m_shrink_on_rec = false;
};
