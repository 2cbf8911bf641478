/*
 * Turns key messages into commands. keyMessage() parses the text, gathers facts about open dialogs
 * and the window mode, and lets ShortcutRules pick a route, mainly onBoard() or inWindowMode().
 * Both build the combination's text, look up the matching shortcut numbers in the settings and run
 * a step for each. Steps end in a toolbar command, a popup's method or a signal to the window.
 * Recording state and cue marks are shared by both modes.
 */
#include "drawing/window/ShortcutKeys.h"

#include "core/util/iUtil.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "drawing/CueMarkLog.h"
#include "drawing/InputController.h"
#include "drawing/ShortcutRules.h"
#include "drawing/ShortcutTable.h"
#include "pages/images/PictureController.h"
#include "platform/talvane/Talvane.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "recording/control/RecordingController.h"
#include "settings/SettingsController.h"
#include "settings/dialog/EnvSetDlg.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QCursor>
#include <QDebug>
#include <QFileInfo>

using ShortcutRules::Step;

ShortcutKeys::ShortcutKeys(ShortcutKeysParts parts, std::unique_ptr<Reads> reads)
    : m_(std::move(parts)), m_reads(std::move(reads))
{
}

void ShortcutKeys::keyMessage(const QString& message)
{
    ShortcutTable::Keys k;
    if (!ShortcutTable::parseKeyInfo(message, k)) {
        qDebug() << "KeyInfo is invalid";
        return;
    }
    // The facts are a snapshot for this one message. The page list is given as a function, so its
    // panel is looked up only if the routing rules ask for it.
    ShortcutRules::Facts f;
    f.settingsOpen = m_.settingsDialog.isShown();
    f.windowMode = m_.windowMode.state().m_bWindowModeActive;
    f.active = m_.window.isActiveWindow();
    f.loginShown = m_reads->panelVisible(QStringLiteral("LoginWidget"));
    f.noticeShown = m_reads->panelVisible(QStringLiteral("m_NoticeDlg"));
    f.fileDialogShown = m_reads->panelVisible(QStringLiteral("m_FileEnvSetDlg"));
    f.pageListActive = [this] {
        const QWidget* pageList = m_reads->panel(QStringLiteral("m_PageListQmlWidget"));
        return pageList && pageList->isVisible() && pageList->isActiveWindow();
    };
    switch (ShortcutRules::route(k, f)) {
    case ShortcutRules::Route::SettingsField:
        m_.settingsDialog->setInputShortKey(k.ctrl, k.shift, k.alt, k.key);
        break;
    case ShortcutRules::Route::WindowMode:
        inWindowMode(k.ctrl, k.shift, k.alt, k.key);
        break;
    case ShortcutRules::Route::LoginClose:
        emit loginCloses();
        break;
    case ShortcutRules::Route::PageListEscape:
        // Sent without modifiers because the Escape test in onBoard() needs none held; activating
        // afterwards gives the main window the keyboard back from the page list.
        onBoard(false, false, false, k.key);
        m_.window.activateWindow();
        break;
    case ShortcutRules::Route::Ignored:
        break;
    case ShortcutRules::Route::Board:
        onBoard(k.ctrl, k.shift, k.alt, k.key);
        break;
    }
}

void ShortcutKeys::updateGlobalKeys()
{
    // Global keys are registered in window mode alone; the empty list on the board drops them.
    // Call this again after the mode or the key settings change.
    talvane::SetGlobalKeys(m_.windowMode.state().m_bWindowModeActive
                               ? ShortcutTable::windowModeKeys(m_.settings.config())
                               : QStringList());
}

void ShortcutKeys::barCommand(int floatingCommand, int dockedCommand)
{
    // Commands go to the bar in use: the floating bar only with menu location 5.
    if (m_.settings.config().menu_location == 5) {
        // A negative number means the bar has no such command. With menu location 5 and a floating
        // command of -1 nothing happens; the docked command is not tried instead.
        if (m_.floating && floatingCommand >= 0)
            m_.floating->KeyBtnClick(floatingCommand);
    } else if (m_.docked && dockedCommand >= 0) {
        m_.docked->KeyBtnClick(dockedCommand);
    }
}

void ShortcutKeys::onBoard(bool ctrl, bool shift, bool alt, const QString& key)
{
    // While a recording is paused no board key gets through, Escape included.
    if (m_.recording.state().isRecPause)
        return;
    if (!ctrl && !shift && !alt && key == QLatin1String("ESC")) {
        escapeOnBoard();
        return;
    }
    // This fixed combination opens the folder of the settings file and returns even when the file
    // is missing, so it never reaches the configurable shortcuts.
    if (ctrl && shift && alt && key == QLatin1String("G")) {
        qDebug() << "=== Ctrl+SHIFT+ALT+G ===";
        const QString path = m_.settings.paths().m_config_file;
        const QFileInfo config(path);
        if (!path.isEmpty() && config.exists()) {
            qDebug() << "config | path: " << config.absolutePath();
            iUtil::ShowInFolder(config.absolutePath());
            qDebug() << "config.ini Folder Showing~";
        }
        return;
    }
    const QString text = ShortcutTable::combinationText({ctrl, shift, alt, key});
    if (text == QLatin1String("Ctrl"))
        m_.pointer.setCtrlPressed(true);
    // Space arrives as two messages, press and release, and the flag holds between them.
    if (text == QLatin1String("Space"))
        m_.pointer.setSpacePressed(true);
    else if (text == QLatin1String("SpaceUp"))
        m_.pointer.setSpacePressed(false);

    // One combination may be set for several shortcuts; each match runs, in the order of the list.
    for (int n : ShortcutTable::matches(m_.settings.config(), text))
        runOnBoard(n);
}

// Escape on the board: a capture into the page is given up, the popups and
// the file dialog close.
void ShortcutKeys::escapeOnBoard()
{
    qDebug() << "call ShortCutKeyQuenda | ESC";
    // The capture overlay goes and the bars come back.
    const auto& pictures = m_.pictures.state();
    // The overlay is given up just when a capture into the page is on, it is visible and its mode
    // is 1. The popups and file dialog below close in any case.
    if (pictures.m_bCaptureToPage && pictures.m_page_capture_overlay &&
        pictures.m_page_capture_overlay->isVisible() && pictures.m_page_capture_overlay->captureMode() == 1) {
        pictures.m_page_capture_overlay->hide();
        emit barsComeBack();
    }
    emit panelsClose();
    if (m_.fileDialog.isShown())
        m_.fileDialog->slot_btn_close();
}

void ShortcutKeys::runOnBoard(int n)
{
    // Board mode uses eraser popup 0, window mode uses popup 5. The pointer may be null, so each
    // erase step tests it.
    Note_EraseWidgetNew* eraser = m_.erasers[0];
    const RecordingState& rec = m_.recording.state();
    const Step s = ShortcutRules::boardStep(n);
    switch (s.kind) {
    case Step::Record:
        // Stops a running screen recording, else starts one as the
        // record-kind popup's screen button does.
        if (rec.isRecScreen)
            emit recordToggles();
        else if (!rec.isRec && m_.recordSelect)
            m_.recordSelect->BtnScreenRecord();
        break;
    case Step::Pause:
        emit recordPauses();
        break;
    case Step::BarCommand:
        barCommand(s.floating, s.docked);
        break;
    case Step::EraseObject:
        if (eraser)
            eraser->OptEraseObject();
        break;
    case Step::EraseArea:
        if (eraser)
            eraser->OptEraseArea();
        break;
    case Step::EraseAll:
        if (eraser)
            eraser->OptEraseAll();
        break;
    case Step::WindowMode:
        // Held down, the key switches once: the switch itself clears the flag.
        if (!m_.windowMode.state().m_bShortcutWinModeBusy) {
            // The flag is set before the signal, so a repeated key that comes in during the switch
            // already finds it busy.
            m_.windowMode.setSwitchBusy(true);
            emit windowModeToggles();
        }
        break;
    case Step::Redo:
        if (m_.redo.isShown())
            m_.redo->OptRedo();
        break;
    case Step::Paste:
        qDebug() << "=== Paste From Clipboard ===";
        emit clipboardPaste();
        break;
    case Step::CueStart:
    case Step::CueEnd:
        // A cue mark needs a running recording; otherwise the key does nothing.
        if (rec.isRec)
            cueMark(s.kind == Step::CueStart);
        break;
    default:
        qDebug() << "ShortCutKeyQuenda | shortcut" << n << "has no command in board mode";
        break;
    }
}

void ShortcutKeys::raiseOverlay(bool raise)
{
    if (!m_.overlay)
        return;
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::Tool;
    if (raise)
        flags |= Qt::WindowStaysOnTopHint;
    // Changing the flags of a Qt window hides it, so show() must follow for the overlay to stay on
    // screen.
    m_.overlay->setWindowFlags(flags);
    m_.overlay->show();
}

void ShortcutKeys::inWindowMode(bool ctrl, bool shift, bool alt, const QString& key)
{
    const QString text = ShortcutTable::combinationText({ctrl, shift, alt, key});
    Note_WindowModeFloatingWidgetNew* bar = m_.windowModeBar;
    const RecordingState& rec = m_.recording.state();
    // Pause and laser are read once before the loop, so a match that changes them does not alter
    // how later matches of the same key are judged.
    const bool paused = rec.isRecPause;
    const bool laser = bar && bar->m_nPenType == 4;
    for (int n : ShortcutTable::matches(m_.settings.config(), text)) {
        // Without the bar only shortcuts 17 and 18 go on. The cases that call the bar do not test
        // it again, so windowModeStep() must not give these two numbers such a step.
        if (!bar && n != 17 && n != 18)
            continue;
        // A switch under way is read afresh for each match.
        const Step s =
            ShortcutRules::windowModeStep(n, paused, laser, m_.windowMode.state().m_bShortcutWinModeBusy);
        switch (s.kind) {
        case Step::Record:
            // A road under way takes F12 only as its own step: the stop.
            switch (m_.recordRoad.press(m_reads->roadFacts())) {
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
        case Step::BarCommand:
            bar->RunShortCutKey(s.floating);
            break;
        case Step::EraseObject:
        case Step::EraseArea:
        case Step::EraseAll:
            // The overlay is on top while the bar's command and the eraser's option run, then
            // loses the stay-on-top flag again. Erase all needs the bar's command alone, so no
            // eraser popup is fetched for it.
            raiseOverlay(true);
            bar->RunShortCutKey(s.floating);
            if (Note_EraseWidgetNew* eraser = s.kind == Step::EraseAll ? nullptr : m_.erasers[5].get()) {
                if (s.kind == Step::EraseObject)
                    eraser->OptEraseObject();
                else
                    eraser->OptEraseArea();
            }
            raiseOverlay(false);
            break;
        case Step::WindowMode:
            // Marked busy before the bar starts the switch, since the next match reads this flag
            // afresh.
            m_.windowMode.setSwitchBusy(true);
            emit trayIconGoes();
            bar->RunShortCutKey(s.floating);
            break;
        case Step::PenOrMouse:
            penOrMouse(bar, laser);
            break;
        case Step::TrayToggle:
            trayToggle(bar);
            break;
        case Step::Highlight:
            if (rec.isRecScreen && m_.settings.config().use_cursorhighlight && bar->isMouseBtnChecked())
                flashHighlight();
            break;
        case Step::CueStart:
        case Step::CueEnd:
            if (rec.isRec)
                cueMark(s.kind == Step::CueStart);
            break;
        default:
            break;
        }
    }
}

// Pen and mouse swap places; from the mouse the overlay (or the laser view)
// comes up for the pen.
void ShortcutKeys::penOrMouse(Note_WindowModeFloatingWidgetNew* bar, bool laser)
{
    if (bar->isMouseBtnChecked()) {
        if (laser && m_.laser)
            m_.laser->raise();
        else
            raiseOverlay(true);
        // Command 1 goes out after the overlay or laser view has been raised, so the pen finds its
        // surface in front.
        bar->RunShortCutKey(1);
        if (!laser)
            raiseOverlay(false);
    } else {
        // From the pen, command 0 goes back to the mouse; from another tool command 1 takes the
        // pen first.
        bar->RunShortCutKey(bar->isPenBtnChecked() ? 0 : 1);
    }
}

// The bar goes to the tray, or comes back from it.
void ShortcutKeys::trayToggle(Note_WindowModeFloatingWidgetNew* bar)
{
    if (bar->isVisible()) {
        // The use is counted when the bar goes to the tray, not when it comes back.
        emit useCounted(128);
        bar->hide();
        emit trayIconComes();
    } else {
        bar->show();
        emit trayIconGoes();
    }
}

// The cursor highlight of a screen recording flashes at the cursor, or goes.
void ShortcutKeys::flashHighlight()
{
    if (QWidget* highlight = m_reads->panel(QStringLiteral("m_HighlightWidget"))) {
        if (highlight->isVisible()) {
            highlight->hide();
        } else {
            // The size is scaled to the screen and cut to whole pixels: 50 at ratio 1.5 gives 75.
            // Half of that is 37, so a cursor at x 400 puts the left edge at 363.
            const int s = int(m_.settings.config().cursor_highlight_size * m_.dpiRatio);
            const QPoint c = QCursor::pos();
            highlight->setGeometry(c.x() - s / 2, c.y() - s / 2, s, s);
            // Shown, hidden and shown again: the flash.
            highlight->show();
            highlight->hide();
            highlight->show();
        }
    }
}

void ShortcutKeys::cueMark(bool start)
{
    // The clock is read first, so the mark's time is not delayed by the work that follows.
    const int t = m_reads->recordClock();
    qDebug() << (start ? "Start Q~" : "End Q~") << t;
    const RecordingState& rec = m_.recording.state();
    // Widened before multiplying so the product is formed in 64 bits; a 1920 by 1080 area gives
    // 2073600.
    const qint64 area = qint64(rec.m_rtScreenArea.width()) * rec.m_rtScreenArea.height();
    // When addMark() returns false the buttons keep their picture, so they change only along with
    // a mark.
    if (!m_.marks.addMark(start, t, rec.m_nPauseCount, m_.settings.config().rec_pcsound, area))
        return;
    const QString image = start ? QStringLiteral("RecordStopSQ") : QStringLiteral("RecordStopEQ");
    if (m_.windowModeBar)
        m_.windowModeBar->SetBtnChanged(2, image);
    // The window mode bar is updated whatever the location. Location 5 then updates the floating
    // bar, any other the docked bar, and 6 the second docked bar as well.
    const int loc = m_.settings.config().menu_location;
    if (loc == 5) {
        if (m_.floating)
            m_.floating->SetBtnChanged(2, image);
    } else {
        if (m_.docked)
            m_.docked->SetBtnChanged(2, image);
        if (loc == 6 && m_.docked2)
            m_.docked2->SetBtnChanged(2, image);
    }
}
