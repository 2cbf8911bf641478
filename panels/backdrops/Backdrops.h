#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QMovie;

// Style of the dark backdrop surface.
QString DarkBackdropStyle();

// A window made without a parent is deleted together with owner.
void DeleteWithOwner(QObject* owner, QWidget* window);

// A dark backdrop that a left click closes, with what it covers; every
// press stays here.
class ClosingBackdrop : public QWidget
{
    Q_OBJECT
public:
    ClosingBackdrop(QWidget* parent, const QString& name);
    void setBgSize(int width, int height);
    QLabel* label_backColor = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    virtual void emitClose() = 0;
};

// Dark backdrop behind the side menu; a left click closes the menu.
class Note_BgWidget : public ClosingBackdrop
{
    Q_OBJECT
public:
    explicit Note_BgWidget(QWidget* parent);
signals:
    void Signal_WidgetClose();

protected:
    void emitClose() override { emit Signal_WidgetClose(); }
};

// The same backdrop behind popup panels; a left click closes the popup.
class Note_BgWidget2 : public ClosingBackdrop
{
    Q_OBJECT
public:
    explicit Note_BgWidget2(QWidget* parent);
signals:
    void Signal_PopupWidgetClose();

protected:
    void emitClose() override { emit Signal_PopupWidgetClose(); }
};

// Dark (type 0) or light (type 1) cover behind modal dialogs; swallows presses.
class Note_BgWidget3 : public QWidget
{
    Q_OBJECT
public:
    explicit Note_BgWidget3(QWidget* parent);
    void SetBackGround(int width, int height, int type);
    QLabel* label_backColor = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Shows a dialog cover while it lives, then gives the cover back the
// visibility it had.
class DialogCover
{
public:
    explicit DialogCover(QWidget* cover);
    ~DialogCover();
    DialogCover(const DialogCover&) = delete;
    DialogCover& operator=(const DialogCover&) = delete;

private:
    QPointer<QWidget> m_cover;
    bool m_wasShown = false;
};

// Faint backdrop behind the settings dialog, a window of its own; a click on
// it brings the dialog back to the front.
class BackGroundWidget : public QWidget
{
    Q_OBJECT
public:
    BackGroundWidget();
    void InitBackWidget(double dpiRatio);
    void ResizeBackWidget(bool keepPosition, QRect rt);
    QLabel* m_back_lbl = nullptr;
signals:
    void sig_show_envset();
    // Escape pressed while the cover has the focus.
    void sig_escape();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The animated loading picture; the movie and its label exist only while it runs.
class Note_LoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit Note_LoadingWidget(QWidget* parent);
    void OptLoadingGif_start();
    bool isAnimating() const { return m_movie != nullptr; }
    QLabel* movieLabel() const { return m_label; }
public slots:
    void OptLoadingGif_stop();

private:
    QMovie* m_movie = nullptr;
    QLabel* m_label = nullptr;
};

// "Init Camera" card centred over the camera preview while a camera starts.
class ReadyCameraWidget : public QWidget
{
    Q_OBJECT
public:
    ReadyCameraWidget();
    void InitWidget(double dpiRatio);
    void ReadyShow(QPoint pos, QSize size);
    void ReadyHide();
    QWidget* m_back_widget = nullptr;
    QLabel* m_center_lbl = nullptr;

private:
    double m_dpiRatio = 1.0;
};
