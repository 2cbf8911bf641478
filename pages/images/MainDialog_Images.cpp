// Pictures as page objects: from a file, the clipboard and the image-load panel.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "pages/images/ImageObjects.h"
#include "panels/imageload/Note_ImageLoadWidget.h"
#include "ui_Note_MainDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

bool Note_MainDialog::CreateImageFile(QString source, int select, QString name)
{
    Q_UNUSED(name)
    DrawingEngine& e = Draw();
    SyncViewToDrawing();
    const int pen = qBound(0, touchidx, DrawingEngine::kPens - 1);
    const QSize page(m_view_width, m_view_height);

    // A photo or scan far larger than the page is read at the page's size
    // where the format can (JPEG): the object keeps only the fitted picture.
    QImageReader reader(source);
    const QSize fitted = imageobj::fitToPage(reader.size(), page);
    qDebug() << "create image => width :" << fitted.width() << "height :" << fitted.height();
    if (fitted.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(fitted);
    QImage image = reader.read();
    if (image.isNull())
        qWarning() << "CreateImageFile | cannot read" << source << reader.errorString();
    else if (image.size() != fitted && fitted.isValid())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    imageobj::UniqueName how;
    how.stamp = [this] { return GetCurTimeString(); };
    how.log = [](const QString& line) { qDebug().noquote() << line; };
    const QString path =
        imageobj::uniqueFileName(m_temp_folder, QStringLiteral("Obj_image"), QStringLiteral(".png"), how);
    if (image.isNull() || !image.save(path)) {
        qWarning() << "CreateImageFile | cannot write" << path << "from" << source;
        return false;
    }
    const int sd = e.stringData.size();
    e.stringData.append(path);

    const QPoint* drop = Pictures().state().m_bDropImage ? &Pictures().state().m_drop_image_pos : nullptr;
    const QPoint topLeft = imageobj::placement(fitted, page, drop);
    Pictures().clearDrop();
    e.m_sp[pen] = topLeft;
    e.m_cur_point[pen] = topLeft + QPoint(fitted.width(), fitted.height());
    if (!InsertEventData(pen, sd)) {
        // No object names the entry; it stays so later indexes keep their place.
        return false;
    }
    m_board.markChanged();
    qDebug() << "m_sp[touchidx]:" << m_view_height << fitted.height() << e.m_sp[pen] << e.m_cur_point[pen];

    // Painted at once; the next redraw from the records draws the same.
    const QImage written(path);
    if (!written.isNull() && !e.m_curr_image.isNull()) {
        const QSize shown(int(written.width() * View().state().m_scale),
                          int(written.height() * View().state().m_scale));
        QPainter p(&e.m_curr_image);
        p.drawImage(e.m_sp[pen], written.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    update();

    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekSelect);
    if (select == 1 && !WindowMode().state().m_bWindowModeActive) {
        FindObjectFromPoint(e.m_sp[pen].x(), e.m_sp[pen].y(), e.m_cur_point[pen].x(), e.m_cur_point[pen].y(),
                            0);
        qDebug() << "call CreateImageFile | image force selected";
    }
    return true;
}

void Note_MainDialog::OptLoadImageFile(QString image_file)
{
    qDebug() << "call OptLoadImageFile()";
    Widget_Clear(QStringLiteral("LoadImage"));
    QString path;
    if (!image_file.isEmpty() && QFileInfo::exists(image_file)) {
        path = image_file;
    } else {
        path = QFileDialog::getOpenFileName(
            this, LangText(QStringLiteral("Hint"), 957),
            iUtil::FileDialogStart(Pictures().state().m_image_folder),
            QStringLiteral("Images (*.gif *.png *.bmp *.xpm *.jpg *.jpeg *.PNG *.JPG *.JPEG)"));
        if (path.isEmpty())
            return;
        Pictures().setImageFolder(QFileInfo(path).absolutePath());
    }
    if (View().state().m_scale != 1.0)
        ClickZoomBtn(QStringLiteral("ekZoomFix1"), true);
    DrawingEngine& e = Draw();
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekImage);
    CreateImageFile(path, 1, QString());
    SelectToolOnActiveBars(true);
    setCursor(m_cursorLasso);
}

void Note_MainDialog::OptImagePasteFromClipboard()
{
    qDebug() << "call OptImagePasteFromClipboard()";
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasImage())
        return;
    const QString path = QStringLiteral("%1/clipboard_%2.png").arg(m_temp_folder, GetCurTimeString());
    if (!clipboard->pixmap().save(path)) {
        qWarning() << "OptImagePasteFromClipboard | cannot write" << path;
        return;
    }
    OptLoadImageFile(path);
}

void Note_MainDialog::OptImageLoadWidget()
{
    if (!ImageLoadWidget)
        return;
    QWidget* panel = ImageLoadWidget;
    const bool closing = panel->isVisible();
    QWidget* menu = Panel(QStringLiteral("MenuWidget"));
    OptMenuAniWidget(panel, QStringLiteral("ImageLoadWidget"), int(240 * dpiRatio), 2,
                     menu ? menu->width() - 1 : m_metrics.menuWidth - 1, 0, 0);
    if (closing)
        QTimer::singleShot(50, this, &Note_MainDialog::OptImageLoadWidget_Hide);
}

void Note_MainDialog::OptImageLoadWidget_Hide()
{
    if (ImageLoadWidget)
        ImageLoadWidget->hide();
}
