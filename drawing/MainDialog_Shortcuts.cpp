// Key combinations from the keyboard hook: recorded by the settings dialog
// while it is open, else run as the shortcuts of window mode or board mode.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "drawing/ShortcutTable.h"
#include "platform/talvane/Talvane.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "recording/RecordStartFlow.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "settings/dialog/EnvSetDlg.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QCursor>
#include <QDebug>
#include <QFileInfo>

void Note_MainDialog::ShortCutKey(QString keys)
{
    ShortcutTable::Keys k;
    if (!ShortcutTable::parseKeyInfo(keys, k)) {
        qDebug() << "KeyInfo is invalid";
        return;
    }
    // While the settings dialog is open the keys belong to its shortcut fields.
    if (m_envset_dlg.isShown()) {
        m_envset_dlg->setInputShortKey(k.ctrl, k.shift, k.alt, k.key);
        return;
    }
    if (WindowMode().state().m_bWindowModeActive) {
        ShortCutKeyWindowMode(k.ctrl, k.shift, k.alt, k.key);
        return;
    }
    // Escape takes the login form away; the board is then used without an account.
    if (isActiveWindow() && PanelVisible(QStringLiteral("LoginWidget")) && !k.ctrl && !k.shift && !k.alt &&
        k.key == QLatin1String("ESC")) {
        OptLoginClose();
        return;
    }
    // The page list is a window of its own: Escape there closes it as well.
    QWidget* pageList = Panel(QStringLiteral("m_PageListQmlWidget"));
    if (pageList && pageList->isVisible() && pageList->isActiveWindow() && !k.ctrl && !k.shift && !k.alt &&
        k.key == QLatin1String("ESC")) {
        ShortCutKeyQuenda(false, false, false, k.key);
        activateWindow();
        return;
    }
    // Keys meant for another window of the program are not shortcuts. Escape
    // still closes the file dialog when the focus is on the page behind it.
    const bool escape = !k.ctrl && !k.shift && !k.alt && k.key == QLatin1String("ESC");
    if (!isActiveWindow() || PanelVisible(QStringLiteral("LoginWidget")) ||
        PanelVisible(QStringLiteral("m_NoticeDlg")) || (PanelVisible(QStringLiteral("m_FileEnvSetDlg")) && !escape))
        return;
    ShortCutKeyQuenda(k.ctrl, k.shift, k.alt, k.key);
}

void Note_MainDialog::Slot_keyInputStatus(bool inputting)
{
    qDebug() << "line edit click~";
    talvane::SetShortKeyStatus(inputting ? 1 : 0);
}

void Note_MainDialog::UpdateGlobalShortcutKeys()
{
    talvane::SetGlobalKeys(WindowMode().state().m_bWindowModeActive ? ShortcutTable::windowModeKeys(Config()) : QStringList());
}

void Note_MainDialog::BarKeyCommand(int floatingCommand, int dockedCommand)
{
    // Commands go to the bar in use: the floating bar only with menu location 5.
    if (Config().menu_location == 5) {
        if (FloatingWidgetNew && floatingCommand >= 0)
            FloatingWidgetNew->KeyBtnClick(floatingCommand);
    } else if (HorizontalWidget && dockedCommand >= 0) {
        HorizontalWidget->KeyBtnClick(dockedCommand);
    }
}

void Note_MainDialog::ShortCutKeyQuenda(bool ctrl, bool shift, bool alt, QString key)
{
    if (Rec().isRecPause)
        return;
    if (!ctrl && !shift && !alt && key == QLatin1String("ESC")) {
        EscapeOnBoard();
        return;
    }
    if (ctrl && shift && alt && key == QLatin1String("G")) {
        qDebug() << "=== Ctrl+SHIFT+ALT+G ===";
        const QFileInfo config(m_settings.paths().m_config_file);
        if (!m_settings.paths().m_config_file.isEmpty() && config.exists()) {
            qDebug() << "config | path: " << config.absolutePath();
            iUtil::ShowInFolder(config.absolutePath());
            qDebug() << "config.ini Folder Showing~";
        }
        return;
    }
    const QString text = ShortcutTable::combinationText({ctrl, shift, alt, key});
    if (text == QLatin1String("Ctrl"))
        m_pointer.setCtrlPressed(true);
    if (text == QLatin1String("Space"))
        m_pointer.setSpacePressed(true);
    else if (text == QLatin1String("SpaceUp"))
        m_pointer.setSpacePressed(false);

    for (int n : ShortcutTable::matches(Config(), text))
        RunBoardShortcut(n);
}

// Escape on the board: a capture into the page is given up, the popups and
// the file dialog close.
void Note_MainDialog::EscapeOnBoard()
{
    qDebug() << "call ShortCutKeyQuenda | ESC";
    // The capture overlay goes and the bars come back.
    if (Pictures().state().m_bCaptureToPage && Pictures().state().m_page_capture_overlay &&
        Pictures().state().m_page_capture_overlay->isVisible() &&
        Pictures().state().m_page_capture_overlay->captureMode() == 1) {
        Pictures().state().m_page_capture_overlay->hide();
        ShowHiddenWidget();
    }
    Widget_Clear(QString());
    if (m_FileEnvSetDlg.isShown())
        m_FileEnvSetDlg->slot_btn_close();
}

void Note_MainDialog::RunBoardShortcut(int n)
{
    Note_EraseWidgetNew* eraser = EraseWidgetNew[0];
    switch (n) {
    case 1:
        // Record: stops a running screen recording, else starts one as
        // the record-kind popup's screen button does.
        if (Rec().isRecScreen)
            OptNewRecord(0, 0);
        else if (!Rec().isRec && RecordSelectWidgetNew)
            RecordSelectWidgetNew->BtnScreenRecord();
        break;
    case 2:
        OptRecordPause();
        break;
    case 3:
        BarKeyCommand(3, 3);
        break;
    case 4:
        if (eraser)
            eraser->OptEraseObject();
        break;
    case 5:
        if (eraser)
            eraser->OptEraseArea();
        break;
    case 6:
        if (eraser)
            eraser->OptEraseAll();
        break;
    case 7:
        BarKeyCommand(10, 12);
        break;
    case 8:
        // Held down, the key switches once: the switch itself clears the flag.
        if (!WindowMode().state().m_bShortcutWinModeBusy) {
            WindowMode().setSwitchBusy(true);
            OptWindowMode();
        }
        break;
    case 12:
        BarKeyCommand(6, 6);
        break;
    case 13:
        if (RedoWidget.isShown())
            RedoWidget->OptRedo();
        break;
    case 14:
        BarKeyCommand(8, 8);
        break;
    case 15:
        BarKeyCommand(9, 9);
        break;
    case 16:
        qDebug() << "=== Paste From Clipboard ===";
        OptImagePasteFromClipboard();
        break;
    case 17:
    case 18:
        if (Rec().isRec)
            SetCueMark(n == 17);
        break;
    default:
        qDebug() << "ShortCutKeyQuenda | shortcut" << n << "has no command in board mode";
        break;
    }
}

void Note_MainDialog::RaiseWindowModeOverlay(bool raise)
{
    if (!WindowModeDialog)
        return;
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::Tool;
    if (raise)
        flags |= Qt::WindowStaysOnTopHint;
    WindowModeDialog->setWindowFlags(flags);
    WindowModeDialog->show();
}

void Note_MainDialog::ShortCutKeyWindowMode(bool ctrl, bool shift, bool alt, QString key)
{
    const QString text = ShortcutTable::combinationText({ctrl, shift, alt, key});
    Note_WindowModeFloatingWidgetNew* bar = WindowModeFloatingWidgetNew;
    const bool paused = Rec().isRecPause;
    const bool laser = bar && bar->m_nPenType == 4;
    for (int n : ShortcutTable::matches(Config(), text)) {
        if (!bar && n != 17 && n != 18)
            continue;
        switch (n) {
        case 1:
            // A road under way takes F12 only as its own step: the stop.
            switch (m_recordRoad.press(StartFlow().roadFacts())) {
            case RecordRoad::Press::Stop:
                bar->RunShortCutKey(8);
                break;
            case RecordRoad::Press::Start:
                bar->RunShortCutKey(6);
                break;
            case RecordRoad::Press::Ignore:
                qDebug() << "ShortCutKeyWindowMode | F12 | a record road is under way";
                break;
            }
            break;
        case 2:
            bar->RunShortCutKey(7);
            break;
        case 3:
            if (!paused)
                bar->RunShortCutKey(2);
            break;
        case 4:
        case 5:
            if (paused || laser)
                break;
            RaiseWindowModeOverlay(true);
            bar->RunShortCutKey(3);
            if (Note_EraseWidgetNew* eraser = EraseWidgetNew[5]) {
                if (n == 4)
                    eraser->OptEraseObject();
                else
                    eraser->OptEraseArea();
            }
            RaiseWindowModeOverlay(false);
            break;
        case 6:
            if (paused || laser)
                break;
            RaiseWindowModeOverlay(true);
            bar->RunShortCutKey(4);
            RaiseWindowModeOverlay(false);
            break;
        case 7:
            if (!paused)
                bar->RunShortCutKey(9);
            break;
        case 8:
            if (paused || WindowMode().state().m_bShortcutWinModeBusy)
                break;
            WindowMode().setSwitchBusy(true);
            RemoveTrayIcon();
            bar->RunShortCutKey(10);
            break;
        case 9:
            if (!paused)
                SwitchWindowModePenAndMouse(bar, laser);
            break;
        case 10:
            ShowOrTrayWindowModeBar(bar);
            break;
        case 11:
            if (Rec().isRecScreen && Config().use_cursorhighlight && bar->isMouseBtnChecked())
                FlashCursorHighlight();
            break;
        case 17:
        case 18:
            if (Rec().isRec)
                SetCueMark(n == 17);
            break;
        default:
            break;
        }
    }
}

// Pen and mouse swap places; from the mouse the overlay (or the laser view)
// comes up for the pen.
void Note_MainDialog::SwitchWindowModePenAndMouse(Note_WindowModeFloatingWidgetNew* bar, bool laser)
{
    if (bar->isMouseBtnChecked()) {
        if (laser && m_laser_widget)
            m_laser_widget->raise();
        else
            RaiseWindowModeOverlay(true);
        bar->RunShortCutKey(1);
        if (!laser)
            RaiseWindowModeOverlay(false);
    } else {
        bar->RunShortCutKey(bar->isPenBtnChecked() ? 0 : 1);
    }
}

// The bar goes to the tray, or comes back from it.
void Note_MainDialog::ShowOrTrayWindowModeBar(Note_WindowModeFloatingWidgetNew* bar)
{
    if (bar->isVisible()) {
        Slot_FunctionLog_Count(128);
        bar->hide();
        createTrayIcon();
    } else {
        bar->show();
        RemoveTrayIcon();
    }
}

// The cursor highlight of a screen recording flashes at the cursor, or goes.
void Note_MainDialog::FlashCursorHighlight()
{
    if (QWidget* highlight = Panel(QStringLiteral("m_HighlightWidget"))) {
        if (highlight->isVisible()) {
            highlight->hide();
        } else {
            const int s = int(Config().cursor_highlight_size * dpiRatio);
            const QPoint c = QCursor::pos();
            highlight->setGeometry(c.x() - s / 2, c.y() - s / 2, s, s);
            // Shown, hidden and shown again: the flash.
            highlight->show();
            highlight->hide();
            highlight->show();
        }
    }
}

void Note_MainDialog::SetCueMark(bool start)
{
    const int t = RecClockElapsed();
    qDebug() << (start ? "Start Q~" : "End Q~") << t;
    const qint64 area = qint64(Rec().m_rtScreenArea.width()) * Rec().m_rtScreenArea.height();
    if (!m_cueMarks.addMark(start, t, Rec().m_nPauseCount, Config().rec_pcsound, area))
        return;
    const QString image = start ? QStringLiteral("RecordStopSQ") : QStringLiteral("RecordStopEQ");
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetBtnChanged(2, image);
    const int loc = Config().menu_location;
    if (loc == 5) {
        if (FloatingWidgetNew)
            FloatingWidgetNew->SetBtnChanged(2, image);
    } else {
        if (HorizontalWidget)
            HorizontalWidget->SetBtnChanged(2, image);
        if (loc == 6 && HorizontalWidget2)
            HorizontalWidget2->SetBtnChanged(2, image);
    }
}
