#include "panels/backdrops/Backdrops.h"

#include "core/util/iUtil.h"
#include "panels/images/PanelImages.h"
#include "platform/windowsystem/WindowSystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPointer>

namespace
{

// The forms' surface label: emptied and stretched over the whole widget.
QLabel* makeSurface(QWidget* owner)
{
    auto* l = new QLabel(owner);
    l->setObjectName(QStringLiteral("label_backColor"));
    l->setStyleSheet(QStringLiteral("background-color: rgb(83, 83, 83);"));
    l->setGeometry(owner->rect());
    return l;
}

class WindowGuard : public QObject
{
public:
    WindowGuard(QObject* owner, QWidget* window) : QObject(owner), m_window(window) {}
    ~WindowGuard() override { delete m_window.data(); }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void DeleteWithOwner(QObject* owner, QWidget* window)
{
    new WindowGuard(owner, window);
}

QString DarkBackdropStyle()
{
    return QStringLiteral(
        "QLabel {background-color: rgba(0, 0, 0, 200);border-width: 1px;border-color: black;}");
}

// ---- menu and popup backdrops ----------------------------------------------

ClosingBackdrop::ClosingBackdrop(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    label_backColor = makeSurface(this);
    label_backColor->setStyleSheet(DarkBackdropStyle());
}

void ClosingBackdrop::setBgSize(int width, int height)
{
    label_backColor->setGeometry(0, 0, width, height);
}

void ClosingBackdrop::mousePressEvent(QMouseEvent* event)
{
    // Every press stays here; only the left button closes.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    emitClose();
    hide();
}

Note_BgWidget::Note_BgWidget(QWidget* parent) : ClosingBackdrop(parent, QStringLiteral("Note_BgWidget")) {}

Note_BgWidget2::Note_BgWidget2(QWidget* parent) : ClosingBackdrop(parent, QStringLiteral("Note_BgWidget2")) {}

// ---- dialog cover ------------------------------------------------------------

Note_BgWidget3::Note_BgWidget3(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Note_BgWidget3"));
    label_backColor = makeSurface(this);
}

void Note_BgWidget3::SetBackGround(int width, int height, int type)
{
    label_backColor->setGeometry(0, 0, width, height);
    if (type == 0)
        label_backColor->setStyleSheet(DarkBackdropStyle());
    else if (type == 1)
        label_backColor->setStyleSheet(QStringLiteral(
            "QLabel {background-color: rgba(255, 255, 255, 50);border-width: 1px;border-color: black;}"));
}

void Note_BgWidget3::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

DialogCover::DialogCover(QWidget* cover) : m_cover(cover)
{
    if (!m_cover)
        return;
    m_wasShown = !m_cover->isHidden();
    m_cover->show();
    m_cover->raise();
}

DialogCover::~DialogCover()
{
    if (m_cover && !m_wasShown)
        m_cover->hide();
}

// ---- settings backdrop -------------------------------------------------------

BackGroundWidget::BackGroundWidget() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("BackGroundWidget"));
    m_back_lbl = new QLabel(QStringLiteral("BACK"), this);
    m_back_lbl->setObjectName(QStringLiteral("m_back_lbl"));
}

void BackGroundWidget::InitBackWidget(double dpiRatio)
{
    qDebug() << "call InitBackWidget | m_dpiRatio : " << dpiRatio;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    windowsystem::setTranslucentIfComposited(this);
    setGeometry(0, 0, 0, 0);
    m_back_lbl->setStyleSheet(QStringLiteral("QLabel {background-color: rgba(255,255,255,50);}"));
    m_back_lbl->setText(QString());
    m_back_lbl->setGeometry(0, 0, 0, 0);
}

void BackGroundWidget::ResizeBackWidget(bool keepPosition, QRect rt)
{
    qDebug() << "call ResizeBackWidget | rt : " << rt;
    if (keepPosition)
        setGeometry(rt.x(), rt.y(), rt.width(), rt.height());
    else
        setGeometry(0, 0, rt.width(), rt.height());
    m_back_lbl->setGeometry(0, 0, rt.width(), rt.height());
    // Without a compositor nothing shows through: the veil lies over a
    // picture of what the screen shows there now.
    if (!testAttribute(Qt::WA_TranslucentBackground)) {
        QScreen* screen = QGuiApplication::screenAt(rt.center());
        QPixmap under = screen ? screen->grabWindow(0, rt.x() - screen->geometry().x(),
                                                    rt.y() - screen->geometry().y(), rt.width(), rt.height())
                               : QPixmap();
        if (!under.isNull()) {
            QPainter p(&under);
            p.fillRect(under.rect(), QColor(255, 255, 255, 50));
        }
        m_back_lbl->setPixmap(under);
    }
}

void BackGroundWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void BackGroundWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void BackGroundWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit sig_show_envset();
}

void BackGroundWidget::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Escape)
        emit sig_escape();
}

// ---- loading animation -------------------------------------------------------

Note_LoadingWidget::Note_LoadingWidget(QWidget* parent) : QWidget(parent)
{
    InitPanelImages();
    setObjectName(QStringLiteral("Note_LoadingWidget"));
}

void Note_LoadingWidget::OptLoadingGif_start()
{
    if (m_movie)
        OptLoadingGif_stop(); // one animation at a time
    m_movie = new QMovie(QStringLiteral(":/Etc/Loading"));
    m_label = new QLabel(this);
    m_label->setMovie(m_movie);
    m_label->setAlignment(Qt::AlignCenter);
    m_movie->start();
    m_label->setGeometry(QRect(QPoint(0, 0), m_movie->frameRect().size()));
    m_label->show();
}

void Note_LoadingWidget::OptLoadingGif_stop()
{
    if (m_movie) {
        m_label->hide();
        m_movie->stop();
        emit m_movie->finished();
        delete m_movie;
        m_movie = nullptr;
        delete m_label;
        m_label = nullptr;
    }
    hide();
}

// ---- camera start card ---------------------------------------------------------

ReadyCameraWidget::ReadyCameraWidget() : QWidget(nullptr)
{
    InitPanelImages();
    setObjectName(QStringLiteral("ReadyCameraWidget"));
    m_back_widget = new QWidget(this);
    m_back_widget->setObjectName(QStringLiteral("m_back_widget"));
    m_center_lbl = new QLabel(QStringLiteral("Init Camera"), m_back_widget);
    m_center_lbl->setObjectName(QStringLiteral("m_center_lbl"));
    m_center_lbl->setAlignment(Qt::AlignCenter);
}

void ReadyCameraWidget::InitWidget(double dpiRatio)
{
    const int d = int(200 * dpiRatio);
    const int s = int(190 * dpiRatio);
    m_dpiRatio = dpiRatio;
    setAttribute(Qt::WA_AcceptTouchEvents, true);
    setAttribute(Qt::WA_StaticContents, true);
    setAttribute(Qt::WA_TabletTracking, true);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setGeometry(0, 0, d + 15, d + 15);

    m_back_widget->setGeometry(0, 0, d, d);
    m_back_widget->setObjectName(QStringLiteral("BACK_WIDGET"));
    m_back_widget->setStyleSheet(
        QStringLiteral("QWidget#BACK_WIDGET {background-color: rgb(255,255,255);border: "
                       "%1px solid rgb(128,128,128);border-radius: %2;}")
            .arg(dpiRatio * 2)
            .arg(dpiRatio * 10));
    const int inset = int(3 * dpiRatio);
    const int side = int(194 * dpiRatio);
    m_center_lbl->setGeometry(inset, inset, side, side);
    m_center_lbl->setText(QString());
    // The template names only %2; it is filled all the same.
    m_center_lbl->setStyleSheet(
        QStringLiteral("QLabel {background: transparent;border-radius: %2;}").arg(dpiRatio * 10));
    m_center_lbl->setPixmap(
        iUtil::GetSvgPixmap(QStringLiteral(":/Etc/CamReady"), QSize(s, s), QPoint(0, 0), QSize(s, s)));
}

void ReadyCameraWidget::ReadyShow(QPoint pos, QSize size)
{
    qDebug() << "call ReadyCameraWidget::ReadyShow() | " << pos << size;
    // Centred on the preview, even where the preview is smaller than the card.
    const int cx = pos.x() + size.width() / 2;
    const int cy = pos.y() + size.height() / 2;
    move(cx - width() / 2, cy - height() / 2);
    show();
    raise();
    QApplication::processEvents();
}

void ReadyCameraWidget::ReadyHide()
{
    qDebug() << "call ReadyCameraWidget::ReadyHide()";
    hide();
    QApplication::processEvents();
}
