// Captures into the page: a dragged part of the main window onto a new board
// page, whole-screen and area captures of the desktop in window mode with
// their later import, and the camera still.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/window/ToolOpeners.h"

#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/wiring/LateWire.h"
#include "pages/capture/CaptureRules.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/capture/Note_CaptureFloatingWidgetNew.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QDebug>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace
{

// Keeps a window-sized overlay on the window while it moves or resizes.
class OverlayFollower : public QObject
{
public:
    OverlayFollower(QWidget* window, Note_CaptureAreaWidget* overlay)
        : QObject(overlay), m_window(window), m_overlay(overlay)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            m_overlay->isVisible() && m_overlay->captureMode() == 1)
            m_overlay->InitWidgetInQuenda(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
        return false;
    }

private:
    QWidget* m_window;
    Note_CaptureAreaWidget* m_overlay;
};

// The screen grabs go through: the one showing the main window, else the primary.
QScreen* grabScreen(const QWidget* window)
{
    if (window->windowHandle() && window->windowHandle()->screen())
        return window->windowHandle()->screen();
    return QGuiApplication::primaryScreen();
}

// A desktop rectangle grabbed through `screen`: a grab of the whole desktop
// counts from that screen's corner, not the desktop's. One root window spans
// every screen, so a rectangle on or across other screens is grabbed whole.
QPixmap grabDesktopRect(QScreen* screen, const QRect& rect)
{
    const QPoint origin = screen->geometry().topLeft();
    return screen->grabWindow(0, rect.x() - origin.x(), rect.y() - origin.y(), rect.width(), rect.height());
}

} // namespace

// The bars in use, which a capture into the page hides and shows again.
static QVector<QWidget*> captureHiddenBars(Note_MainDialog* w)
{
    QVector<QWidget*> bars;
    for (BoardToolBar* bar : w->MenuBars())
        bars.append(bar);
    if (w->Config().menu_location >= 5)
        bars.append(w->BottomToolbarWidget);
    return bars;
}

void Note_MainDialog::ShowHiddenWidget()
{
    qDebug() << "call ShowHiddenWidget()";
    for (QWidget* bar : captureHiddenBars(this))
        if (bar)
            bar->show();
}

void Note_MainDialog::OptCapture()
{
    qDebug() << "=>call Note_MainDialog::OptCapture()";
    if (isVisible() && !WindowMode().state().m_bWindowModeActive)
        CountUse(1012);
    WindowMode().setMainMaximized(isMaximized());
    Pictures().setCaptureToPage(true);
    const QRect parentGeo(mapToGlobal(QPoint(0, 0)), size());
    qDebug() << "capture mode in Quenda |  m_view_width : " << m_view_width
             << " | m_view_height : " << m_view_height;
    qDebug() << "parentGeo : " << parentGeo;

    // The bars go first: the overlay shows the window as the capture takes it.
    for (QWidget* bar : captureHiddenBars(this))
        if (bar)
            bar->hide();
    delete Pictures().state().m_page_capture_overlay.data();
    auto* overlay = new Note_CaptureAreaWidget(this);
    Pictures().setPageCaptureOverlay(overlay);
    overlay->InitWidgetInQuenda(parentGeo);
    new OverlayFollower(this, overlay);
    overlay->show();
    overlay->raise();
    overlay->activateWindow();
    wiring::wire(*this, overlay, wiring::kPageCaptureRows);
}

void Note_MainDialog::GrapAreaInQuenda(QRect areaRect)
{
    qDebug() << "call GrapAreaInQuenda | areaRect : " << areaRect;
    if (RunCaptureInQuenda(areaRect))
        qDebug() << "capture success~";
    ShowHiddenWidget();
    MenuWidgetAdjustForVistrel();
}

bool Note_MainDialog::RunCaptureInQuenda(QRect capRect)
{
    qDebug() << "call RunCaptureInQuenda | capRect : " << capRect << m_view_width << m_view_height;
    if (capture::tooSmall(capRect)) {
        qDebug() << "ERROR - capture area is too small~";
        Pictures().setCaptureToPage(false);
        return false;
    }
    if (Pictures().state().m_bCaptureToPage) {
        const QString path = capture::pageCaptureFile(m_settings.paths().m_temp_folder, GetCurTimeString());
        const QPixmap shot = grab(capRect);
        if (shot.isNull() || !shot.save(path) || !QFileInfo::exists(path)) {
            qWarning() << "RunCaptureInQuenda | capture image not saved:" << path;
            Pictures().setCaptureToPage(false);
            return false;
        }
        qDebug() << "capture image saved ~" << path;
        const QString kind = capture::basePageKind(Config().BasePage);
        if (!kind.isEmpty())
            ClickNoteBtn(kind);
        // The picture counts as added once it is one of the page's objects.
        const int pictures = Draw().stringData.size();
        OptLoadImageFile(path);
        if (Draw().stringData.size() <= pictures) {
            qWarning() << "RunCaptureInQuenda | capture image not added:" << path;
            Pictures().setCaptureToPage(false);
            return false;
        }
        qDebug() << "Captured Image Added~";
    }
    Pictures().setCaptureToPage(false);
    return true;
}

void Note_MainDialog::OptAllCapture()
{
    if (WindowModeDialog)
        WindowModeDialog->activateWindow();
    QVector<QRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens.append(s->geometry());
    const int primary = QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen());
    const QRect rect = capture::wholeScreenRect(Config().dual, m_view_width, m_view_height, screens,
                                                Config().Select_monitor, primary);
    QScreen* screen = grabScreen(this);
    if (rect.isEmpty() || !screen)
        return;
    const QPixmap shot = grabDesktopRect(screen, rect);
    const QString path = capture::screenCaptureFile(m_settings.paths().m_temp_folder, GetCurTimeString());
    if (shot.isNull() || !shot.save(path)) {
        qWarning() << "OptAllCapture | cannot write" << path;
        return;
    }
    Pictures().addScreenCapture(path);
    if (CaptureFloatingWidgetNew)
        CaptureFloatingWidgetNew->show();
    if (WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew)
        WindowModeFloatingWidgetNew->show();
    emit Signal_AllCaptureCounter(Pictures().state().m_capture_all_list.size(), false);
}

void Note_MainDialog::OptAreaCapture()
{
    qDebug() << "call OptAreaCapture()";
    if (WindowModeDialog)
        WindowModeDialog->activateWindow();
    if (CaptureAreaWidget) {
        CaptureAreaWidget->show();
        CaptureAreaWidget->raise();
        CaptureAreaWidget->activateWindow();
    }
}

void Note_MainDialog::OptBtnCapture(QPoint pPos)
{
    qDebug() << "call Note_MainDialog::OptBtnCapture | pPos : " << pPos;
    if (!WindowModeFloatingWidgetNew || !WindowModeFloatingWidgetNew->isVisible())
        return;
    WindowModeFloatingWidgetNew->hide();
    auto* overlay = new Note_CaptureAreaWidget(nullptr);
    Pictures().setScreenCaptureOverlay(std::unique_ptr<QWidget>(overlay));
    overlay->InitWidget();
    overlay->show();
    overlay->raise();
    overlay->activateWindow();
    wiring::wire(*this, overlay, wiring::kScreenCaptureRows);
}

void Note_MainDialog::OptGrabArea(QRect areaRect)
{
    qDebug() << "call OptGrabArea | areaRect : " << areaRect;
    if (capture::tooSmall(areaRect)) {
        qDebug() << "ERROR - capture area is too small~";
        ShowWinModeWidget();
        return;
    }
    QScreen* screen = grabScreen(this);
    if (!screen) {
        qDebug() << "ERROR | OptGrabArea | screen is invalid";
        return;
    }
    const QPixmap shot = grabDesktopRect(screen, areaRect);
    const QString path = capture::screenCaptureFile(m_settings.paths().m_temp_folder, GetCurTimeString());
    if (shot.isNull() || !shot.save(path)) {
        qWarning() << "OptGrabArea | cannot write" << path;
        return;
    }
    Pictures().addAreaCapture(path);
    if (WindowMode().state().m_bWindowModeActive && WindowModeFloatingWidgetNew) {
        WindowModeFloatingWidgetNew->m_capture_count += 1;
        WindowModeFloatingWidgetNew->ShowCaptureCount();
        WindowModeFloatingWidgetNew->show();
    }
    emit Signal_AreaCaptureCounter(Pictures().state().m_capture_area_list.size(), false);
}

void Note_MainDialog::OptCaptureUndo()
{
    // The newest capture not yet imported is taken back.
    const QStringList pending =
        capture::importOrder(Pictures().state().m_capture_all_list, Pictures().state().m_capture_area_list);
    if (pending.isEmpty())
        return;
    QString newest = pending.first();
    for (const QString& path : pending)
        if (QFileInfo(path).lastModified() >= QFileInfo(newest).lastModified())
            newest = path;
    Pictures().removeCapture(newest);
    QFile::remove(newest);
    emit Signal_AllCaptureCounter(Pictures().state().m_capture_all_list.size(), false);
    emit Signal_AreaCaptureCounter(Pictures().state().m_capture_area_list.size(), false);
}

void Note_MainDialog::OptCaptureCancel()
{
    // The captures taken stay for the next import; only the area choice goes.
    if (CaptureAreaWidget)
        CaptureAreaWidget->hide();
}

void Note_MainDialog::OptCaptureImport()
{
    if (View().state().m_scale != 1.0)
        ClickZoomBtn(QStringLiteral("ekZoomFix1"), true);
    const QStringList pending =
        capture::importOrder(Pictures().state().m_capture_all_list, Pictures().state().m_capture_area_list);
    DrawingEngine& e = Draw();
    for (const QString& path : pending) {
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, ekImage);
        CreateImageFile(path, 1, QString());
    }
    Pictures().clearCaptures();
    if (CaptureFloatingWidgetNew) {
        CaptureFloatingWidgetNew->Init_CaptureCounter();
        CaptureFloatingWidgetNew->hide();
    }
    if (WindowMode().state().m_bMainMaximized)
        showMaximized();
    else
        showNormal();
    Widget_Clear(QString());
    if (!pending.isEmpty()) {
        setCursor(m_cursors.set().m_cursorArrow);
        SelectToolOnActiveBars(true);
        return;
    }
    for (Note_HorizontalWidget* bar : {HorizontalWidget, HorizontalWidget2})
        if (bar)
            bar->SetBtnChecked(1, true);
    if (FloatingWidgetNew)
        FloatingWidgetNew->SetBtnChecked(1, true);
    Openers().chooseShownPen();
}

void Note_MainDialog::OptCamCapture(int nType)
{
    qDebug() << "=>call OptCamCapture() | nType : " << nType;
    Widget_Clear(QStringLiteral("CamPreviewWidget"));
    if (!CamPreviewWidget)
        return;
    if (CamPreviewWidget.isShown()) {
        CamPreviewWidget->BtnClose();
        qDebug() << "CamPreviewWidget->close();";
        return;
    }
    if (ImageSelectWidget)
        CamPreviewWidget->move(ImageSelectWidget->x(), ImageSelectWidget->geometry().bottom() + 1);
    CamPreviewWidget->startPreview(nType, RecCameraSetWidget ? RecCameraSetWidget->GetCheckedRatio() : 0);
    if (!CamPreviewWidget->m_is_capture_init_success) {
        qDebug() << "==> Fail to Capture Init ~";
        CamPreviewWidget->hide();
        return;
    }
    const int index = qMax(0, Devices().state().device_cam.indexOf(Devices().state().m_strCamDevice));
    CamPreviewWidget->SetPreviewType(PREVIEW_BASE_MODE, &Config(), Devices().capabilitiesAt(index),
                                     geometry(), true, false);
    CamPreviewWidget->move(80, 80);
    CamPreviewWidget->show();
    CamPreviewWidget->raise();
    qDebug() << "=>CamPreviewWidget GEO : " << CamPreviewWidget->geometry();
}

void Note_MainDialog::OptCamCaptureImage(QImage image)
{
    const QString path = capture::camStillFile(m_settings.paths().m_temp_folder, GetCurTimeString());
    if (!image.isNull() && image.save(path)) {
        if (View().state().m_scale != 1.0)
            ClickZoomBtn(QStringLiteral("ekZoomFix1"), true);
        DrawingEngine& e = Draw();
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, ekImage);
        CreateImageFile(path, 1, QString());
        setCursor(m_cursors.set().m_cursorArrow);
        SelectToolOnActiveBars(true);
    } else {
        qWarning() << "OptCamCaptureImage | cannot write" << path;
    }
    if (CamPreviewWidget)
        CamPreviewWidget->previewStop(false);
}
