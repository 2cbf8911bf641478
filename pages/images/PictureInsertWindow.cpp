/*
 * Turns a picture from a file, the clipboard or the load panel into an object on the page. The
 * ways in meet in createImageFile: the clipboard is saved to a file and handed to loadImageFile,
 * which settles the path, asks for zoom 1 and calls it. There the picture is fitted, saved as a
 * PNG of its own, listed in the engine's stringData, recorded through Reads and painted. The saved
 * copy is what the object names, so the source file is not needed afterwards.
 */
#include "pages/images/PictureInsertWindow.h"

#include "core/language/LanguageTexts.h"
#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "drawing/InputController.h"
#include "drawing/ToolCursors.h"
#include "mainwindow/startup/LazyPanel.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "pages/BoardController.h"
#include "pages/images/ImageObjects.h"
#include "pages/images/PictureController.h"
#include "pages/notes/NotePages.h"
#include "pages/view/ViewController.h"
#include "panels/imageload/Note_ImageLoadWidget.h"
#include "settings/SettingsController.h"
#include "windowmode/overlay/WindowModeController.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace
{

QString nowKey()
{
    return notepages::curTimeString(QDateTime::currentDateTime());
}

} // namespace

PictureInsertWindow::PictureInsertWindow(Parts parts, std::unique_ptr<Reads> reads)
    : m(std::move(parts)), m_reads(std::move(reads))
{
}

bool PictureInsertWindow::createImageFile(const QString& source, int select)
{
    DrawingEngine& e = m_reads->draw();
    emit drawingSyncWanted();
    // The touch index is brought into the range of the pen arrays, since it indexes m_sp and
    // m_cur_point below.
    const int pen = qBound(0, m.pointer->state().touchidx, DrawingEngine::kPens - 1);
    const QSize page(*m.viewWidth, *m.viewHeight);

    // A photo or scan far larger than the page is read at the page's size
    // where the format can (JPEG): the object keeps only the fitted picture.
    QImageReader reader(source);
    // The size comes from the file's header, before any pixels are decoded, so the reader can
    // still be told to decode smaller.
    const QSize fitted = imageobj::fitToPage(reader.size(), page);
    qDebug() << "create image => width :" << fitted.width() << "height :" << fitted.height();
    if (fitted.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(fitted);
    // A format that cannot scale while reading gives the full picture here, and the branch below
    // scales it. Aspect is ignored there because the fitted size already carries it.
    QImage image = reader.read();
    if (image.isNull())
        qWarning() << "CreateImageFile | cannot read" << source << reader.errorString();
    else if (image.size() != fitted && fitted.isValid())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    imageobj::UniqueName how;
    how.stamp = [] { return nowKey(); };
    how.log = [](const QString& line) { qDebug().noquote() << line; };
    const QString path = imageobj::uniqueFileName(m.settings->paths().m_temp_folder, QStringLiteral("Obj_image"),
                                                  QStringLiteral(".png"), how);
    // Nothing is listed or recorded until the file is on disk, so a failure here leaves stringData
    // as it was.
    if (image.isNull() || !image.save(path)) {
        qWarning() << "CreateImageFile | cannot write" << path << "from" << source;
        return false;
    }
    // Taken before the append, the size is the index of the new entry: with 5 entries the path
    // becomes entry 5.
    const int sd = e.stringData.size();
    e.stringData.append(path);

    const PictureState& pics = m.pictures->state();
    const QPoint* drop = pics.m_bDropImage ? &pics.m_drop_image_pos : nullptr;
    const QPoint topLeft = imageobj::placement(fitted, page, drop);
    // A drop place serves one picture; the next is centred on the page unless a new drop sets it
    // again.
    m.pictures->clearDrop();
    e.m_sp[pen] = topLeft;
    // The two points are opposite corners of the object: a picture of 800 by 600 placed at (560,
    // 240) ends at (1360, 840). They must be set before insertEvent, which is given only the pen
    // and the string index.
    e.m_cur_point[pen] = topLeft + QPoint(fitted.width(), fitted.height());
    if (!m_reads->insertEvent(pen, sd)) {
        // No object names the entry; it stays so later indexes keep their place.
        return false;
    }
    m.board->markChanged();
    qDebug() << "m_sp[touchidx]:" << *m.viewHeight << fitted.height() << e.m_sp[pen] << e.m_cur_point[pen];

    // Painted at once; the next redraw from the records draws the same.
    const QImage written(path);
    // The saved file is read back, so what is painted is what the record names. QPainter cannot
    // paint on a null image, hence the second test.
    if (!written.isNull() && !e.m_curr_image.isNull()) {
        const double scale = m.view->state().m_scale;
        const QSize shown(int(written.width() * scale), int(written.height() * scale));
        QPainter p(&e.m_curr_image);
        p.drawImage(e.m_sp[pen], written.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    m.window->update();

    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekSelect);
    // The search gets the object's own rectangle, so it finds the picture just placed.
    if (select == 1 && !m.windowMode->state().m_bWindowModeActive) {
        emit objectSearchAt(e.m_sp[pen].x(), e.m_sp[pen].y(), e.m_cur_point[pen].x(), e.m_cur_point[pen].y(), 0);
        qDebug() << "call CreateImageFile | image force selected";
    }
    return true;
}

void PictureInsertWindow::loadImageFile(const QString& file)
{
    qDebug() << "call OptLoadImageFile()";
    emit panelsCleared(QStringLiteral("LoadImage"), 0, 0);
    QString path;
    // A path that no longer exists is treated like an empty one: the user is asked.
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        path = file;
    } else {
        path = QFileDialog::getOpenFileName(
            m.window, m.texts->text(LangGroup::Hint, 957),
            iUtil::FileDialogStart(m.pictures->state().m_image_folder),
            QStringLiteral("Images (*.gif *.png *.bmp *.xpm *.jpg *.jpeg *.PNG *.JPG *.JPEG)"));
        if (path.isEmpty())
            return;
        // Only a picked file moves the dialog's start folder; a path handed in, such as a
        // clipboard file, does not.
        m.pictures->setImageFolder(QFileInfo(path).absolutePath());
    }
    // Asked for before the object is made, because its place and size are worked out in view
    // pixels.
    if (m.view->state().m_scale != 1.0)
        emit zoomStep(QStringLiteral("ekZoomFix1"), true);
    DrawingEngine& e = m_reads->draw();
    // All ten slots hold ekImage while the object is made; createImageFile turns them to ekSelect
    // once it is recorded.
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekImage);
    createImageFile(path, 1);
    emit selectToolShown(true);
    m.window->setCursor(m.cursors->set().m_cursorLasso);
}

void PictureInsertWindow::pasteFromClipboard()
{
    qDebug() << "call OptImagePasteFromClipboard()";
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasImage())
        return;
    // loadImageFile takes a path, so the clipboard picture needs a file first. The file exists by
    // then, and no dialog opens.
    const QString path = QStringLiteral("%1/clipboard_%2.png").arg(m.settings->paths().m_temp_folder, nowKey());
    if (!clipboard->pixmap().save(path)) {
        qWarning() << "OptImagePasteFromClipboard | cannot write" << path;
        return;
    }
    loadImageFile(path);
}

void PictureInsertWindow::toggleLoadPanel()
{
    QWidget* panel = *m.loadPanel;
    if (!panel)
        return;
    // Read before the slide is asked for, since the slide may change the visibility.
    const bool closing = panel->isVisible();
    QWidget* menu = m_reads->menuPanel();
    emit menuSlideWanted(panel, QStringLiteral("ImageLoadWidget"), int(240 * *m.dpiRatio), 2,
                         menu ? menu->width() - 1 : m.metrics->menuWidth - 1, 0, 0);
    // The delay leaves the slide time to run before the panel is hidden. With this object as
    // context, the call is dropped if the object is gone by then.
    if (closing)
        QTimer::singleShot(50, this, &PictureInsertWindow::hideLoadPanel);
}

void PictureInsertWindow::hideLoadPanel()
{
    if (Note_ImageLoadWidget* panel = *m.loadPanel)
        panel->hide();
}
