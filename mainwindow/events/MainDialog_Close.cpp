// Closing the main window: often a chain of refused requests that the save
// and the usage-record post end by asking again.

#include "mainwindow/Note_MainDialog.h"

#include "camera/preview/Note_CamPreviewWidget.h"
#include "ui_Note_MainDialog.h"

#include "mainwindow/events/CloseFlow.h"
#include "online/web/OnlineSettings.h"
#include "pages/view/OffThreadRender.h"
#include "storage/AutosaveFlow.h"
#include "storage/ProjectFlow.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace
{

// A hidden, frameless host that only places a message box on one screen.
std::unique_ptr<QWidget> makeBoxHost(const QRect& geometry)
{
    auto host = std::make_unique<QWidget>();
    host->setWindowIcon(QIcon(QStringLiteral(":/Logo/Logo256")));
    if (geometry.isValid()) {
        host->setGeometry(geometry);
        host->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        host->setAttribute(Qt::WA_TranslucentBackground);
    }
    return host;
}

CloseFlow::Answer toAnswer(int button)
{
    if (button == QMessageBox::Yes)
        return CloseFlow::Answer::Yes;
    if (button == QMessageBox::No)
        return CloseFlow::Answer::No;
    return CloseFlow::Answer::Cancel;
}

} // namespace

void Note_MainDialog::closeEvent(QCloseEvent* event)
{
    // A page still being drawn is not worth the wait of a close.
    offthread::stopWaiting();
    qDebug() << "==> call Note_MainDialog::closeEvent()"
             << "| m_bUserLogSaveDone :" << Form().state().m_bUserLogSaveDone
             << "| is_save_proj :" << m_board.state().is_save_proj << "| isRec :" << Rec().isRec
             << "| isRecScreen :" << Rec().isRecScreen << "| spontaneous :" << event->spontaneous()
             << "| type :" << event->type() << "| active :" << isActiveWindow();

    CloseFlow::State state;
    // Only another program's close message or the session's end come from
    // outside. The window system's close (title bar, taskbar, Alt+F4, a pager)
    // is the user's, whichever window has the focus: it asks.
    state.fromOutside = Form().state().m_bCloseFromOutside;
    state.userLogSaveDone = Form().state().m_bUserLogSaveDone;
    state.recording = Rec().isRec || Rec().isRecScreen;
    m_form.setCloseFromOutside(false);

    // A save, conversion or load still uses the window: the close comes once
    // it has finished, its progress shown meanwhile.
    if (WindowTasksRunning() || Form().state().m_bCloseWaitsForTasks) {
        CloseWhenTasksEnd(state.fromOutside);
        event->ignore();
        return;
    }

    const CloseFlow::Step step = CloseFlow::firstStep(state);
    if (step == CloseFlow::Step::CloseFromOutside) {
        CloseFromOutside(event);
        return;
    }

    qDebug() << "m_bUserLogSaveDone :" << Form().state().m_bUserLogSaveDone;
    if (step == CloseFlow::Step::FinalCleanup) {
        FinalCloseCleanup(event);
        return;
    }

    m_form.setCrashed(false);
    ClearRecordMonitorSelect();

    if (step == CloseFlow::Step::RecordingWarning) {
        WarnRecordingOnClose(event);
        return;
    }

    ClosePreviewAndPopups();

    qDebug() << "closeEvent | is_save_proj : " << m_board.state().is_save_proj;
    const bool loginVisible = PanelVisible(QStringLiteral("LoginWidget"));
    auto online = [this] { return IsOnline(); };
    switch (CloseFlow::afterPopups(m_board.state().is_save_proj, loginVisible, online)) {
    case CloseFlow::Next::FinalCleanup:
        FinalCloseCleanup(event);
        return;
    case CloseFlow::Next::PostUsageRecord:
        qDebug() << "thread save finished ====>";
        PostUsageRecord(event);
        return;
    case CloseFlow::Next::AskSave:
        break;
    }

    // Unsaved changes.
    const int button = AskSaveOnClose();

    switch (CloseFlow::afterAnswer(toAnswer(button), online)) {
    case CloseFlow::AfterAnswer::Save:
        SaveBeforeClose();
        event->ignore();
        return;
    case CloseFlow::AfterAnswer::PostUsageRecord:
        PostUsageRecord(event);
        return;
    case CloseFlow::AfterAnswer::FinalCleanup:
        FinalCloseCleanup(event);
        return;
    case CloseFlow::AfterAnswer::StayOpen:
        StayOpenAfterClose(event);
        return;
    }
}

void Note_MainDialog::ClosePreviewAndPopups()
{
    if (CamPreviewWidget) {
        CamPreviewWidget->previewStop(false);
        qDebug() << "CamPreviewWidget->close();";
    }
    Widget_Clear(QString());
}

// Cancelled: the window stays; one hidden in the tray comes back minimised.
void Note_MainDialog::StayOpenAfterClose(QCloseEvent* event)
{
    event->ignore();
    if (isHidden()) {
        show();
        QTimer::singleShot(200, this, &Note_MainDialog::minimize);
    }
}

// Another program ends us, or the session ends: a recording stops, and
// nobody is there to answer a question, so the user's file is not touched:
// unsaved changes stay in the work folder and the next start offers them back.
void Note_MainDialog::CloseFromOutside(QCloseEvent* event)
{
    Recording().finishWaitNow();
    if (Rec().isRec || Rec().isRecScreen) {
        OptRecordStop();
        FinishRecordStop();
        Recording().endForClose();
        if (WindowTasksRunning()) {
            CloseWhenTasksEnd(true);
            event->ignore();
            return;
        }
    }
    // The save's finish slot has not run yet: its task's own result tells.
    if (m_board.state().is_save_proj || m_tasks.m_ThreadRecordSave.isRunning() || ProjectRoads().saveLeftUnsaved()) {
        m_settings.setLastStatus(true, m_project.projName());
        m_form.keepWorkForRecovery();
        Autosaves().flush();
        qDebug() << "closeEvent | outside close with unsaved changes: kept for recovery"
                 << m_project.projName();
    }
    m_form.markConfigSaved();
    SaveConfigData();
    AcceptProgramClose(event);
}

// A recording runs: it is told on the recorded screen and the window stays.
void Note_MainDialog::WarnRecordingOnClose(QCloseEvent* event)
{
    qDebug() << "Dialog :: Recording 2";
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* recScreen = screens.value(Config().ScreenRecordMonitor, nullptr);
    auto host = makeBoxHost(recScreen ? recScreen->geometry() : QRect());
    QMessageBox::critical(host.get(), QString(), text(LangGroup::Messages, 183), QMessageBox::Yes,
                          QMessageBox::NoButton);
    event->ignore();
    WindowMode().cancelCloseFromWindowMode();
}

// The question about unsaved changes, on the screen of window mode when the
// close came from there; an automatic exit saves without asking.
int Note_MainDialog::AskSaveOnClose()
{
    int button = QMessageBox::Yes;
    if (WindowMode().state().m_bCloseFromWindowMode) {
        qDebug() << "closeEvent | MSG CONFIRM | 111";
        auto host = makeBoxHost(WindowMode().state().m_closeScreenRect);
        if (!Form().state().m_bAutoExit)
            button = QMessageBox::question(
                host.get(), QStringLiteral("Confirm"), text(LangGroup::Messages, 204),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
    } else {
        qDebug() << "closeEvent | MSG CONFIRM | 222";
        if (!Form().state().m_bAutoExit)
            button = QMessageBox::question(this, QStringLiteral("Confirm"), text(LangGroup::Messages, 103),
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                           QMessageBox::NoButton);
    }
    return button;
}

// The project is saved; the save's end closes the window. Meanwhile its
// progress shows over the disabled window and the events go on.
void Note_MainDialog::SaveBeforeClose()
{
    m_form.setAfterSaveAction(1);
    OptSaveFile(false);
    qDebug() << "closeEvent | the window closes once its save has ended";
}

void Note_MainDialog::PostUsageRecord(QCloseEvent* event)
{
    // The reply may have come while this close waited for the online check;
    // its own close request was swallowed by this one.
    if (Form().state().m_bUserLogSaveDone) {
        FinalCloseCleanup(event);
        return;
    }
    event->ignore();
    // One post per run: a second close request while it is on its way only
    // waits for the same reply.
    if (Form().state().m_bUserLogPosting)
        return;
    m_form.setUsagePosting(true);
    if (Session().state().m_strUserLogID.isEmpty())
        UserLogStart(Config().User_ID);
    UserLogEnd();
    // The reply closes the window again; without a reply in time it closes all
    // the same.
    QTimer::singleShot(Online().usageReportTimeoutMs, this, [this] {
        if (Form().state().m_bUserLogSaveDone)
            return;
        qWarning() << "closeEvent | usage record reply timed out";
        m_form.setUsageSaved(true);
        close();
    });
}

void Note_MainDialog::FinalCloseCleanup(QCloseEvent* event)
{
    qDebug() << "closeEvent | XXX";
    ClearRecordMonitorSelect();
    AcceptProgramClose(event);
}

// The one place where the window's close is accepted, and so where the
// program ends: Qt's last-window rule is off.
void Note_MainDialog::AcceptProgramClose(QCloseEvent* event)
{
    // Monitor choosers are windows of their own; they go with the window.
    Slot_ClearSelectMonitor();
    // The window-mode bar answers a close by asking this window to close
    // again; from now on it just goes.
    if (WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->SetProgramEnding();
    event->accept();
    emit Signal_ProgramEnds();
}
