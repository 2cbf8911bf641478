#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include <QObject>

// Picture objects and captures: where pictures come from and the captures not yet
// imported.
struct PictureState {
    QString m_image_folder;          // start folder of the image file dialog
    bool m_bDropImage = false;       // the next picture is centred on m_drop_image_pos
    QPoint m_drop_image_pos;         // view pixels, set by the drop handler
    QStringList m_capture_all_list;  // whole-screen captures not yet imported
    QStringList m_capture_area_list; // area captures not yet imported
    bool m_bCaptureToPage = false;   // a capture into a page is under way
    QPointer<class Note_CaptureAreaWidget> m_page_capture_overlay; // child of the window
    std::unique_ptr<QWidget> m_screen_capture_overlay;             // parentless desktop overlay
};

// Owns the pictures' and captures' state; it changes only through the methods
// below, each telling its aspect.
class PictureController : public QObject
{
    Q_OBJECT

public:
    const PictureState& state() const { return m_state; }

    void setImageFolder(const QString& v);
    void setCaptureToPage(bool v);
    void setPageCaptureOverlay(const QPointer<class Note_CaptureAreaWidget>& v);
    void setScreenCaptureOverlay(std::unique_ptr<QWidget> v);
    // The next picture is centred on `pos`; clearDrop: it is not.
    void setDrop(QPoint pos);
    void clearDrop();
    void addScreenCapture(const QString& path);
    void addAreaCapture(const QString& path);
    // The capture `path` was imported or dropped: neither list holds it.
    void removeCapture(const QString& path);
    void clearCaptures();

signals:
    void imageFolderChanged();
    // A dropped picture's place was set or used.
    void dropChanged();
    // A capture was added, imported or dropped.
    void capturesChanged();
    void captureToPageChanged();
    // A capture overlay was made or removed.
    void overlaysChanged();

private:
    PictureState m_state;
};
