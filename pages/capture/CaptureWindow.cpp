/*
 * Grabs pictures from the main window or the desktop, saves them as PNG files in the work folder
 * and gets them onto a page. A page capture starts with the bars hidden and an overlay raised; the
 * dragged area is then grabbed, added at once, and the bars return. Desktop captures wait as paths
 * in the picture controller, where an undo removes the newest and an import adds them all and
 * empties the lists. A camera still skips the lists and is imported directly. Panels are looked up
 * at each call and tested for null before use.
 */
#include "pages/capture/CaptureWindow.h"

#include "camera/devices/DevicesController.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "drawing/ToolCursors.h"
#include "drawing/window/ToolOpeners.h"
#include "mainwindow/startup/LazyPanel.h"
#include "pages/capture/CaptureRules.h"
#include "pages/images/PictureController.h"
#include "pages/view/ViewController.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/capture/Note_CaptureFloatingWidgetNew.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "settings/SettingsController.h"
#include "toolbar/BoardToolBar.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace
{

// Keeps a window-sized overlay on the window while it moves or resizes.
class OverlayFollower : public QObject
{
public:
    // The overlay is the parent, so the follower is deleted with it and Qt then drops the event
    // filter from the window. No one else needs to hold or remove it.
    OverlayFollower(QWidget* window, Note_CaptureAreaWidget* overlay)
        : QObject(overlay), m_window(window), m_overlay(overlay)
    {
        window->installEventFilter(this);
    }

    // The rectangle starts at the mapped origin of the window, so it covers the client area
    // without the frame. Returning false lets the window still handle its own move or resize.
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
    // windowHandle() is null while the widget has no native window of its own. The primary screen
    // can be null too, so callers test the result before grabbing.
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
    // With the screen's corner at 1920, 0, a desktop rectangle at 2000, 100 is asked for at 80,
    // 100. One at 100, 100 on the screen to its left becomes -1820, 100.
    return screen->grabWindow(0, rect.x() - origin.x(), rect.y() - origin.y(), rect.width(), rect.height());
}

// The times keep the order and length of the file list, so an index found among them can be used
// on the files directly; undoNewest relies on this.
QVector<QDateTime> modifiedTimes(const QStringList& files)
{
    QVector<QDateTime> times;
    for (const QString& path : files)
        times.append(QFileInfo(path).lastModified());
    return times;
}

} // namespace

// The pointers in parts are borrowed and must stay valid as long as this object does; only reads
// is owned here.
CaptureWindow::CaptureWindow(Parts parts, std::unique_ptr<Reads> reads)
    : m(std::move(parts)), m_reads(std::move(reads))
{
}

QString CaptureWindow::workFolder() const
{
    return m.settings->paths().m_temp_folder;
}

// The bars in use, which a capture into the page hides and shows again.
QVector<QWidget*> CaptureWindow::hiddenBars() const
{
    // The list is built afresh from the current menu location on each call. It may hold null
    // entries, which is why the loops that hide and show the bars test each one.
    QVector<QWidget*> bars;
    for (BoardToolBar* bar : m_reads->menuBars())
        bars.append(bar);
    if (capture::hidesPageBar(m.settings->config().menu_location))
        bars.append(m.bottomBar->get());
    return bars;
}

void CaptureWindow::showHiddenBars()
{
    qDebug() << "call ShowHiddenWidget()";
    for (QWidget* bar : hiddenBars())
        if (bar)
            bar->show();
}

// Prepares the capture but takes no picture: the grab waits for capturePageArea, which does it
// only while the capture-to-page flag set here is on.
void CaptureWindow::startPageCapture()
{
    qDebug() << "=>call Note_MainDialog::OptCapture()";
    QWidget* w = m.window;
    if (w->isVisible() && !m.windowMode->state().m_bWindowModeActive)
        emit useCounted(1012);
    // importPending uses the remembered state to choose between showing the window maximized and
    // normal.
    m.windowMode->setMainMaximized(w->isMaximized());
    m.pictures->setCaptureToPage(true);
    const QRect parentGeo(w->mapToGlobal(QPoint(0, 0)), w->size());
    qDebug() << "capture mode in Quenda |  m_view_width : " << *m.viewWidth
             << " | m_view_height : " << *m.viewHeight;
    qDebug() << "parentGeo : " << parentGeo;

    // The bars go first: the overlay shows the window as the capture takes it.
    for (QWidget* bar : hiddenBars())
        if (bar)
            bar->hide();
    // An overlay left from an earlier start goes first, and its follower with it, so two overlays
    // do not track the window at once. Deleting null does nothing.
    delete m.pictures->state().m_page_capture_overlay.data();
    auto* overlay = new Note_CaptureAreaWidget(w);
    m.pictures->setPageCaptureOverlay(overlay);
    overlay->InitWidgetInQuenda(parentGeo);
    new OverlayFollower(w, overlay);
    overlay->show();
    overlay->raise();
    overlay->activateWindow();
    emit overlayMade(overlay, true);
}

// The rectangle is in the window's own coordinates, as grab() expects. Every way out clears the
// capture flag, so each capture needs a new startPageCapture; with the flag already off, the grab
// is skipped and the result is true.
bool CaptureWindow::capturePageArea(const QRect& capRect)
{
    qDebug() << "call RunCaptureInQuenda | capRect : " << capRect << *m.viewWidth << *m.viewHeight;
    if (capture::tooSmall(capRect)) {
        qDebug() << "ERROR - capture area is too small~";
        m.pictures->setCaptureToPage(false);
        return false;
    }
    if (m.pictures->state().m_bCaptureToPage) {
        const QString path = capture::pageCaptureFile(workFolder(), m_reads->stamp());
        const QPixmap shot = m.window->grab(capRect);
        // The file is checked on disk as well as by the result of save(), since only its path is
        // handed on to become a picture.
        if (shot.isNull() || !shot.save(path) || !QFileInfo::exists(path)) {
            qWarning() << "RunCaptureInQuenda | capture image not saved:" << path;
            m.pictures->setCaptureToPage(false);
            return false;
        }
        qDebug() << "capture image saved ~" << path;
        // The new board page is asked for before the picture, so that the picture lands on it. A
        // BasePage outside 0 to 2 gives an empty kind, and no new page is asked for.
        const QString kind = capture::basePageKind(m.settings->config().BasePage);
        if (!kind.isEmpty())
            emit boardPageWanted(kind);
        // The picture counts as added once it is one of the page's objects.
        const int pictures = m_reads->draw().stringData.size();
        // The receiver must add the picture before this emit returns, because the count is
        // compared right after it: 3 objects before and 4 after is a success, 3 and 3 a failure. A
        // queued connection would be reported as a failure. The first count is taken after the
        // board page request, so objects changed by that request do not distort it.
        emit pictureFileWanted(path);
        if (m_reads->draw().stringData.size() <= pictures) {
            qWarning() << "RunCaptureInQuenda | capture image not added:" << path;
            m.pictures->setCaptureToPage(false);
            return false;
        }
        qDebug() << "Captured Image Added~";
    }
    m.pictures->setCaptureToPage(false);
    return true;
}

// The bars come back whether the capture succeeded or not, so a mere click on the overlay restores
// them too. They are shown before their placing is asked for.
void CaptureWindow::takePageArea(const QRect& area)
{
    qDebug() << "call GrapAreaInQuenda | areaRect : " << area;
    if (capturePageArea(area))
        qDebug() << "capture success~";
    showHiddenBars();
    emit barsPlaceWanted();
}

void CaptureWindow::captureWholeScreen()
{
    if (Note_WindowModeDialog* dialog = *m.windowModeDialog)
        dialog->activateWindow();
    QVector<QRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens.append(s->geometry());
    // The index counts in the same list that filled screens, as Select_monitor does. It is -1 when
    // there is no primary screen, which wholeScreenRect answers with the first one.
    const int primary = QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen());
    const ConfigInfo& c = m.settings->config();
    const QRect rect =
        capture::wholeScreenRect(c.dual, *m.viewWidth, *m.viewHeight, screens, c.Select_monitor, primary);
    QScreen* screen = grabScreen(m.window);
    if (rect.isEmpty() || !screen)
        return;
    const QPixmap shot = grabDesktopRect(screen, rect);
    const QString path = capture::screenCaptureFile(workFolder(), m_reads->stamp());
    // The path joins the pending captures only after the file is written, so a failed save leaves
    // the list and the counts as they were.
    if (shot.isNull() || !shot.save(path)) {
        qWarning() << "OptAllCapture | cannot write" << path;
        return;
    }
    m.pictures->addScreenCapture(path);
    if (Note_CaptureFloatingWidgetNew* bar = *m.captureBar)
        bar->show();
    Note_WindowModeFloatingWidgetNew* modeBar = *m.windowModeBar;
    // The capture bar is shown whenever it exists, the window mode bar only while window mode is
    // active.
    if (m.windowMode->state().m_bWindowModeActive && modeBar)
        modeBar->show();
    emit wholeCountChanged(m.pictures->state().m_capture_all_list.size(), false);
}

void CaptureWindow::openAreaChoice()
{
    qDebug() << "call OptAreaCapture()";
    if (Note_WindowModeDialog* dialog = *m.windowModeDialog)
        dialog->activateWindow();
    // The area panel is raised and activated after the dialog, so it ends up in front with the
    // focus.
    if (Note_CaptureAreaWidget* area = *m.areaChoice) {
        area->show();
        area->raise();
        area->activateWindow();
    }
}

// The visible window mode bar is the condition for starting. Hiding it keeps it out of the desktop
// picture and makes a repeated call return early until the bar is shown again.
void CaptureWindow::openScreenOverlay()
{
    Note_WindowModeFloatingWidgetNew* modeBar = *m.windowModeBar;
    if (!modeBar || !modeBar->isVisible())
        return;
    modeBar->hide();
    // Without a parent the overlay is a window of its own, not confined to the main window.
    // Ownership passes to the picture controller on the next line; the raw pointer is good only
    // while the controller keeps the overlay.
    auto* overlay = new Note_CaptureAreaWidget(nullptr);
    m.pictures->setScreenCaptureOverlay(std::unique_ptr<QWidget>(overlay));
    overlay->InitWidget();
    overlay->show();
    overlay->raise();
    overlay->activateWindow();
    emit overlayMade(overlay, false);
}

// Takes the area in desktop coordinates, unlike capturePageArea, and only stores the picture for a
// later import.
void CaptureWindow::captureScreenArea(const QRect& areaRect)
{
    qDebug() << "call OptGrabArea | areaRect : " << areaRect;
    if (capture::tooSmall(areaRect)) {
        qDebug() << "ERROR - capture area is too small~";
        // A mere click takes no picture, but the bars hidden for the overlay still have to be
        // asked back.
        emit windowModeBarsWanted();
        return;
    }
    QScreen* screen = grabScreen(m.window);
    if (!screen) {
        qDebug() << "ERROR | OptGrabArea | screen is invalid";
        return;
    }
    const QPixmap shot = grabDesktopRect(screen, areaRect);
    const QString path = capture::screenCaptureFile(workFolder(), m_reads->stamp());
    if (shot.isNull() || !shot.save(path)) {
        qWarning() << "OptGrabArea | cannot write" << path;
        return;
    }
    m.pictures->addAreaCapture(path);
    Note_WindowModeFloatingWidgetNew* modeBar = *m.windowModeBar;
    if (m.windowMode->state().m_bWindowModeActive && modeBar) {
        // The bar keeps a running count of its own, raised only in window mode; the signal below
        // carries the length of the area list instead.
        modeBar->m_capture_count += 1;
        modeBar->ShowCaptureCount();
        modeBar->show();
    }
    emit areaCountChanged(m.pictures->state().m_capture_area_list.size(), false);
}

void CaptureWindow::undoNewest()
{
    // The newest capture not yet imported is taken back.
    const QStringList pending =
        capture::importOrder(m.pictures->state().m_capture_all_list, m.pictures->state().m_capture_area_list);
    // File times decide across both lists. Whole screens of 10:00 and 10:02 and an area of 10:01
    // give index 1, the second whole screen, although the area stands last.
    const int newest = capture::newestIndex(modifiedTimes(pending));
    if (newest < 0)
        return;
    const QString path = pending[newest];
    // Removal goes by path, because the index belongs to the joined list and fits neither list
    // alone. Both counts are sent afterwards, whichever list got shorter.
    m.pictures->removeCapture(path);
    QFile::remove(path);
    emit wholeCountChanged(m.pictures->state().m_capture_all_list.size(), false);
    emit areaCountChanged(m.pictures->state().m_capture_area_list.size(), false);
}

void CaptureWindow::cancelAreaChoice()
{
    // The captures taken stay for the next import; only the area choice goes.
    if (Note_CaptureAreaWidget* area = *m.areaChoice)
        area->hide();
}

void CaptureWindow::importFiles(const QStringList& files)
{
    // The zoom has to be back at 1.0 before the first picture is asked for. This is done even for
    // an empty file list.
    if (m.view->state().m_scale != 1.0)
        emit zoomWanted(QStringLiteral("ekZoomFix1"), true);
    DrawingEngine& e = m_reads->draw();
    for (const QString& path : files) {
        // All ten tool entries are set again before each file, so every import starts with the
        // image kind whatever the one before it left behind.
        for (int i = 0; i < 10; ++i)
            e.tools.setKind(i, ekImage);
        emit pictureImportWanted(path, 1, QString());
    }
}

void CaptureWindow::importPending()
{
    const QStringList pending =
        capture::importOrder(m.pictures->state().m_capture_all_list, m.pictures->state().m_capture_area_list);
    // The joined list is a copy, so it survives clearCaptures and can still be tested for
    // emptiness below. The lists are cleared only after each file has been passed on for import.
    importFiles(pending);
    m.pictures->clearCaptures();
    if (Note_CaptureFloatingWidgetNew* bar = *m.captureBar) {
        bar->Init_CaptureCounter();
        bar->hide();
    }
    if (m.windowMode->state().m_bMainMaximized)
        m.window->showMaximized();
    else
        m.window->showNormal();
    emit panelsCleared(QString(), 0, 0);
    // After an import the select tool is asked for, ready for the new pictures. With nothing
    // pending, the toolbars get button 1 checked and the shown pen is chosen instead.
    if (!pending.isEmpty()) {
        m.window->setCursor(m.cursors->set().m_cursorArrow);
        emit selectToolWanted(true);
        return;
    }
    for (Note_HorizontalWidget* bar : {*m.horizontal, *m.horizontal2})
        if (bar)
            bar->SetBtnChecked(1, true);
    if (Note_FloatingWidgetNew* floating = *m.floating)
        floating->SetBtnChecked(1, true);
    m_reads->openers().chooseShownPen();
}

void CaptureWindow::toggleCameraPreview(int nType)
{
    qDebug() << "=>call OptCamCapture() | nType : " << nType;
    // The preview is named as the panel to keep, so that the test below still sees whether it was
    // open.
    emit panelsCleared(QStringLiteral("CamPreviewWidget"), 0, 0);
    Note_CamPreviewWidget* preview = *m.camPreview;
    if (!preview)
        return;
    // A call while the preview is shown just closes it, whatever type is passed.
    if (m.camPreview->isShown()) {
        preview->BtnClose();
        qDebug() << "CamPreviewWidget->close();";
        return;
    }
    // bottom() is the last row inside the rectangle: a panel at y 100 and 40 high has bottom 139,
    // so the preview starts at 140. A successful start moves it to 80, 80 further down.
    if (Note_ImageSelectWidget* insert = *m.imageSelect)
        preview->move(insert->x(), insert->geometry().bottom() + 1);
    Note_RecCameraSetWidget* cameraSet = *m.cameraSet;
    preview->startPreview(nType, cameraSet ? cameraSet->GetCheckedRatio() : 0);
    // The flag is read only after startPreview. On failure the preview is hidden and left without
    // a type.
    if (!preview->m_is_capture_init_success) {
        qDebug() << "==> Fail to Capture Init ~";
        preview->hide();
        return;
    }
    // A device missing from the list gives -1, which is raised to 0, so the capabilities of the
    // first entry are asked for.
    const int index = qMax(0, m.devices->state().device_cam.indexOf(m.devices->state().m_strCamDevice));
    preview->SetPreviewType(PREVIEW_BASE_MODE, &m.settings->config(), m.devices->capabilitiesAt(index),
                            m.window->geometry(), true, false);
    preview->move(80, 80);
    preview->show();
    preview->raise();
    qDebug() << "=>CamPreviewWidget GEO : " << preview->geometry();
}

// The still does not join the pending captures, so undoNewest cannot take it back. The preview is
// stopped even when the image is null or cannot be saved.
void CaptureWindow::takeCameraStill(const QImage& image)
{
    const QString path = capture::camStillFile(workFolder(), m_reads->stamp());
    if (!image.isNull() && image.save(path)) {
        importFiles({path});
        m.window->setCursor(m.cursors->set().m_cursorArrow);
        emit selectToolWanted(true);
    } else {
        qWarning() << "OptCamCaptureImage | cannot write" << path;
    }
    if (Note_CamPreviewWidget* preview = *m.camPreview)
        preview->previewStop(false);
}
