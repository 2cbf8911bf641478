// How the main window reacts to the window system and to other programs.

#include "mainwindow/Note_MainDialog.h"
#include "online/PenDriverLink.h"

#include "camera/preview/Note_CamPreviewWidget.h"
#include "ui_Note_MainDialog.h"

#include "core/brand/Brand.h"
#include "core/util/iUtil.h"
#include "main/LaunchArgs.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "platform/windowsystem/WindowSystem.h"
#include "platform/winmsg/WinMsg.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/WindowModeRules.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace
{

constexpr quint32 kPenMessageFirst = 1139; // WM_USER+115: drawing instance 1
constexpr quint32 kPenMessageLast = 1147;  // WM_USER+123: drawing instance 9
constexpr quint32 kDeviceNotice = 1912;    // WM_USER+888
constexpr quint32 kHookMouse = 2022;
constexpr quint32 kHookShortcut = 2023;
constexpr quint32 kPenDriverHandshake = 2024;
constexpr quint64 kDeviceArrival = 0x8000;
constexpr quint64 kDeviceRemoveComplete = 0x8004;

// A path from another program is opened only when it names an existing file
// of the kind forwarded: a project by the rule the command line uses, a PDF
// by its suffix.
bool isForwardedFile(quint64 dwData, const QString& path)
{
    if (dwData == winmsg::kCopyDataPdf)
        return winmsg::isAcceptablePath(path, {QStringLiteral("pdf")});
    QString stem;
    QString type;
    return winmsg::isAcceptablePath(path, {}) && matchExtension(QFileInfo(path).fileName(), &stem, &type) &&
           (brand::isProjectType(type) || brand::isContentsType(type));
}

} // namespace

bool Note_MainDialog::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    // Qt drops a close while a modal window blocks this one: the log says so.
    if (windowsystem::isCloseRequest(eventType, message)) {
        const QWindow* modal = QGuiApplication::modalWindow();
        qDebug() << "close asked by the window manager | modal window :"
                 << (modal ? modal->objectName() : QStringLiteral("none")) << "| popup :"
                 << (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName()
                                                       : QStringLiteral("none"));
        return false;
    }
    if (eventType != winmsg::kEventType || !message)
        return false;
    const auto& m = *static_cast<const winmsg::Message*>(message);

    switch (m.message) {
    case winmsg::WM_COPYDATA:
        OnCopyData(m);
        break;
    case winmsg::WM_CLOSE:
        if (OnCloseMessage(m, result))
            return true;
        break;
    case winmsg::WM_DISPLAYCHANGE:
        OnDisplayChange();
        break;
    case winmsg::WM_DEVICECHANGE:
        if (m.wParam == kDeviceArrival) {
            qDebug() << "WM_DEVICECHANGE | DBT_DEVICEARRIVAL";
            StartDeviceRecheck();
        } else if (m.wParam == kDeviceRemoveComplete) {
            qDebug() << "WM_DEVICECHANGE | DBT_DEVICEREMOVECOMPLETE";
            StartDeviceRecheck();
        }
        break;
    case kPenDriverHandshake:
        PenDriver().announced(m.senderPid);
        break;
    case kHookMouse:
        // The hook's text is not needed: the highlight goes to where the cursor is.
        FollowCursorHighlight();
        break;
    case kDeviceNotice:
    case kHookShortcut:
        // These carry pointers into the sender's memory; they are only valid
        // in-process and arrive as queued calls (Slot_DeviceChanged,
        // ShortCutKey), never over the channel.
        break;
    default:
        if (m.message >= kPenMessageFirst && m.message <= kPenMessageLast)
            HandlePenMessage(static_cast<int>(m.message - (kPenMessageFirst - 1)), m.wParam, m.lParam);
        break;
    }
    return false;
}

// A second start hands over a project or PDF file to open.
void Note_MainDialog::OnCopyData(const winmsg::Message& m)
{
    qDebug() << "msg2->dwData :" << m.dwData;
    if (m.dwData != winmsg::kCopyDataProject && m.dwData != winmsg::kCopyDataPdf)
        return;
    QString path;
    if (!winmsg::copyDataText(m, &path)) {
        qWarning() << "WM_COPYDATA | malformed text ignored";
        return;
    }
    if (QFileInfo(path).isAbsolute() && !QFileInfo::exists(path)) {
        qWarning() << "WM_COPYDATA | no such file :" << path;
        // Not modal: the board stays usable, and the sender is not kept waiting.
        auto* box =
            new QMessageBox(QMessageBox::Warning, brand::current().windowTitle.trimmed(),
                            QStringLiteral("There is no file %1.").arg(QDir::toNativeSeparators(path)),
                            QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName(QStringLiteral("noSuchFileBox"));
        box->setWindowModality(Qt::NonModal);
        // A path does not wrap: its line is as wide as it, within the screen.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            const int room = screen() ? screen()->availableGeometry().width() * 3 / 4 : 1000;
            const int line = label->fontMetrics().horizontalAdvance(QDir::toNativeSeparators(path) + '.');
            label->setMinimumWidth(qMin(line + label->fontMetrics().averageCharWidth(), room));
        }
        box->show();
        return;
    }
    if (!isForwardedFile(m.dwData, path)) {
        qWarning() << "WM_COPYDATA | refused, not a project or PDF file :" << path;
        return;
    }
    // The sender waits for our answer: open the file after returning.
    if (m.dwData == winmsg::kCopyDataProject) {
        QMetaObject::invokeMethod(
            this, [this, path] { OpenQDSFile(path); }, Qt::QueuedConnection);
    } else {
        qDebug() << "=>call native event | PdfFileProcess";
        QMetaObject::invokeMethod(
            this, [this, path] { DirectLoadExternalPDF(path); }, Qt::QueuedConnection);
    }
}

// True when the close came from a second start, which waits for the answer
// in `result`; another program's close takes the outside path.
bool Note_MainDialog::OnCloseMessage(const winmsg::Message& m, long* result)
{
    if (m.wParam == winmsg::kCloseAsUser) {
        // A second start whose user chose to end this one: the window
        // comes forward and closes as by its own close button.
        qDebug() << "WM_CLOSE from a second start | unsaved :" << m_board.state().is_save_proj;
        if (result)
            *result = m_board.state().is_save_proj ? 1 : 0;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!WindowMode().state().m_bWindowModeActive) {
                    if (isMinimized() || isHidden())
                        WindowMode().state().m_bMainMaximized ? showMaximized() : showNormal();
                    raise();
                    activateWindow();
                } else {
                    WindowMode().askCloseFromWindowMode();
                }
                close();
            },
            Qt::QueuedConnection);
        return true;
    }
    // Another program (the updater, say) asks us to end: the close handler
    // takes its outside path, which keeps unsaved work for recovery.
    qDebug() << "WM_CLOSE from another program";
    m_form.setCloseFromOutside(true);
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return false;
}

void Note_MainDialog::OnSessionEnds()
{
    // Qt closes the windows right after this; nobody may be there to answer.
    qDebug() << "the session ends";
    m_form.setCloseFromOutside(true);
}

void Note_MainDialog::HandlePenMessage(int instance, quint64 wParam, qint64 lParam)
{
    if (Form().state().m_nClientLevel != 0 && Form().state().m_nClientLevel != 3)
        return;
    const int sx = static_cast<int>((wParam >> 16) & 0xFFFF);
    const int sy = static_cast<int>(wParam & 0xFFFF);
    const int event = static_cast<int>(lParam);
    if (instance <= 3) {
        MultiPointerAll(instance, event, sx, sy);
        return;
    }
    const QPoint p = mapFromGlobal(QPoint(sx, sy));
    switch (event) {
    case 50:
        AddDebugLog(0, QStringLiteral("MousePressOpt Call 5"), instance);
        MousePressOpt(instance, p.x(), p.y());
        break;
    case 10:
        MouseMoveOpt(instance, p.x(), p.y());
        break;
    case 60:
        AddDebugLog(0, QStringLiteral("MouseReleaseOpt Call 5"), instance);
        MouseReleaseOpt(instance, p.x(), p.y());
        break;
    default:
        break;
    }
}

void Note_MainDialog::OnDisplayChange()
{
    if (!BgWidget_Disp_Rotate)
        return;
    BgWidget_Disp_Rotate->setGeometry(0, 0, width(), height());
    BgWidget_Disp_Rotate->SetDispRotate(width(), height());
    const QString orientation = GetDisplayOrientation();
    const bool turned = ScreenLayout::rotationNoticeVisible(Form().state().m_bPortrait, orientation);
    BgWidget_Disp_Rotate->setVisible(turned);
    if (turned)
        BgWidget_Disp_Rotate->raise();
    qDebug() << "WM_DISPLAYCHANGE | orientation" << orientation << "| rotation notice" << turned;
}

void Note_MainDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        qDebug() << "changeEvent | QEvent::WindowStateChange" << event->type();
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (windowState() & Qt::WindowMinimized) {
            AddDebugLog(0, QStringLiteral("changeEvent minimized"), 0);
            qDebug() << "isPreview" << Rec().isPreview;
            qDebug() << "minimized";
            GotoWindowMode();
        } else if (change->oldState() & Qt::WindowMinimized) {
            if (!WindowModeRules::IsUserRestore(event->spontaneous(), WindowMode().state().m_bMinimising,
                                                isVisible())) {
                qDebug() << "changeEvent | the window system's late word on the minimise: no restore";
                return;
            }
            qDebug() << "restored from minimized";
            RestoreFromWindowMode();
        }
    } else if (event->type() == QEvent::ActivationChange) {
        qDebug() << "changeEvent | QEvent::ActivationChange" << event->type()
                 << " | cur_mpos :" << QCursor::pos();
    }
}

void Note_MainDialog::FollowCursorHighlight()
{
    QWidget* highlight = Panel(QStringLiteral("m_HighlightWidget"));
    if (!highlight || !highlight->isVisible())
        return;
    const int side = int(Config().cursor_highlight_size * dpiRatio);
    const int half = side / 2;
    const QPoint c = QCursor::pos();
    if (highlight->width() != side)
        highlight->setGeometry(c.x() - half, c.y() - half, side, side);
    highlight->move(c.x() - half, c.y() - half);
}

void Note_MainDialog::ExpandWindowModeBar()
{
    if (WindowModeFloatingWidgetNew && WindowModeFloatingWidgetNew->m_shrink_mode)
        WindowModeFloatingWidgetNew->OptShrinkExpand();
}

void Note_MainDialog::RestoreFromWindowMode()
{
    // Board mode is back: the pen driver hears of it, the window-mode panels
    // go, the camera preview comes home.
    SendDriveMode(QStringLiteral("Panser"));
    if (Rec().isRecScreen && Config().use_cursorhighlight)
        HidePanel(QStringLiteral("m_HighlightWidget"));
    HidePanel(QStringLiteral("CaptureFloatingWidgetNew"));
    if (PanelVisible(QStringLiteral("WindowModeDialog"))) {
        qDebug() << "WindowModeDialog hide";
        HidePanel(QStringLiteral("WindowModeDialog"));
    }
    if (PanelVisible(QStringLiteral("m_laser_widget"))) {
        qDebug() << "m_laser_widget hide~~";
        HidePanel(QStringLiteral("m_laser_widget"));
    }
    if (!WindowMode().state().m_bWindowModeActive)
        return;
    if (QWidget* preview = Panel(QStringLiteral("CamPreviewWidget")))
        preview->setParent(this);
    if (Rec().isRecScreen && Config().use_preview_recScreen && Rec().is_cam_preview_show && CamPreviewWidget) {
        CamPreviewWidget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        CamPreviewWidget->hide();
        CamPreviewWidget->setPreviewWindowVisible(true);
    }
    if (Rec().isRecScreen && Config().use_preview_recScreen)
        OptSetBtn(ui->Btn_PreviewSH,
                  Rec().is_cam_preview_show ? QStringLiteral("PreviewHide") : QStringLiteral("PreviewShow"));
    ExpandWindowModeBar();
    HidePanel(QStringLiteral("WindowModeFloatingWidgetNew"));
    HidePanel(QStringLiteral("ScreenSelectWidgetNew"));
    WindowMode().setActive(false);
    UpdateGlobalShortcutKeys();
}

void Note_MainDialog::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

void Note_MainDialog::dragLeaveEvent(QDragLeaveEvent*) {}

void Note_MainDialog::minimize()
{
    hide();
    WindowMode().setSwitchBusy(false);
}

void Note_MainDialog::keyBackClose()
{
    // The top-most open group of panels closes; with none open the window
    // closes, but never during a recording.
    static const QVector<QStringList> groups = {
        {QStringLiteral("InputWidget"), QStringLiteral("PageSelectWidget")},
        {QStringLiteral("RecCameraSetWidget"), QStringLiteral("RecMicSetWidget"),
         QStringLiteral("RecScreenSetWidget")},
        {QStringLiteral("ContentsUploadSetWidget"), QStringLiteral("OptionWidget"),
         QStringLiteral("LanguageWidget"), QStringLiteral("ContentsUploadLoginWidget"),
         QStringLiteral("ContentsUploadInfoWidget"), QStringLiteral("FolderWidget"),
         QStringLiteral("UseEnvWidget"), QStringLiteral("ContentsSetWidget")},
        {QStringLiteral("PDFLoadWidget"), QStringLiteral("ImageLoadWidget"),
         QStringLiteral("PageExportWidget"), QStringLiteral("ContentsUploadWidget"),
         QStringLiteral("ConfigWidget"), QStringLiteral("InfoWidget")},
        {QStringLiteral("MenuWidget")},
    };
    // What closes along with a group, without opening it.
    static const QVector<QStringList> alongWith = {
        {QStringLiteral("BgWidget2")}, {}, {}, {}, {QStringLiteral("BgWidget")}};
    for (int g = 0; g < groups.size(); ++g) {
        const QStringList& names = groups[g];
        if (std::none_of(names.begin(), names.end(), [this](const QString& n) { return PanelVisible(n); }))
            continue;
        for (const QString& n : names + alongWith[g])
            HidePanel(n);
        return;
    }
    if (!Rec().isRec && !Rec().isRecScreen)
        close();
}

void Note_MainDialog::OptDisplayOrientation()
{
    // Changing the display mode is the desktop's business here; nothing is
    // changed and nothing is reported as done.
    qWarning() << "OptDisplayOrientation | turning the display is not available, orientation"
               << GetDisplayOrientation() << "left as it is";
}

void Note_MainDialog::OptScreenOrientationChanged(Qt::ScreenOrientation orientation)
{
    QCoreApplication::processEvents();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int first = screens.isEmpty() ? 0 : static_cast<int>(screens.first()->orientation());
    AddDebugLog(0,
                QStringLiteral("Orientation=%1,%2, Width=%3, Height=%4")
                    .arg(static_cast<int>(orientation))
                    .arg(first)
                    .arg(width())
                    .arg(height()),
                0);
    ChangeNaviPosition();
}

void Note_MainDialog::OptVirtureKeyboard()
{
    if (!iUtil::StartOSK())
        qWarning() << "OptVirtureKeyboard | no on-screen keyboard";
}

void Note_MainDialog::Slot_ShowDeltaTitle(qreal delta)
{
    setWindowTitle(
        QStringLiteral("%1 - Last Delta : %2").arg(QStringLiteral("Vistrel")).arg(delta, 0, 'g', 6));
}

void Note_MainDialog::CollectTouchWidgets(QVector<QWidget*>& list)
{
    list << ui->Btn_Menu << ui->Btn_Capture << ui->Btn_LoadImg << ui->Btn_ClipArt << ui->Btn_Object
         << ui->Btn_Pen << ui->Btn_Eraser << ui->Btn_Color1 << ui->Btn_Color2 << ui->Btn_Color3
         << ui->Btn_Undo << ui->Btn_Redo << ui->Btn_Figure << ui->Btn_Tool << ui->Btn_Zoom << ui->Btn_MoveAll
         << ui->Btn_Spot << ui->Btn_Blind << ui->Btn_WindowMode << ui->Btn_PTMode << ui->Btn_Rec
         << ui->Btn_RecPause << ui->Btn_PreviewSH << ui->Btn_TopBtnHide << ui->Btn_TopBtnShow
         << ui->Btn_HiddenBtns << ui->Btn_PrePage << ui->Btn_PageList << ui->Btn_AddPage << ui->Btn_PostPage
         << ui->Btn_BottomBtnHide << ui->Btn_BottomBtnShow << ui->btn_test_9 << ui->btn_test_10_ListClear;
}
