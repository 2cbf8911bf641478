#include "camera/preview/Note_CamPreviewWidget.h"

#include "camera/preview/PreviewGeometry.h"
#include "camera/preview/PreviewWindow.h"
#include "camera/preview/ScreenRecordBackWidget.h"
#include "camera/preview/ScreenRecordPreviewWidget.h"
#include "core/util/iUtil.h"
#include "platform/camera/FrameSource.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QtConcurrent>

namespace G = PreviewGeometry;

namespace
{
constexpr int kEmptyFramesToStop = 20;
} // namespace

Note_CamPreviewWidget::Note_CamPreviewWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Note_CamPreviewWidget"));
    resize(340, 320);
    m_labelBar = new QLabel(this);
    m_labelBar->setObjectName(QStringLiteral("label_Bar"));
    m_labelBar->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 180);"));
    m_mainLabel = new QLabel(this);
    m_mainLabel->setObjectName(QStringLiteral("main_label"));
    m_mainLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,0,0);"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("comboBox"));
    m_combo->setFrame(false);
    m_btnCapture = new QPushButton(this);
    m_btnCapture->setObjectName(QStringLiteral("btn_capture"));
    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btn_close"));
    for (QWidget* w : {static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_btnCapture),
                       static_cast<QWidget*>(m_btnClose)})
        w->setFocusPolicy(Qt::NoFocus);
    LayOutBase();

    m_srp_assist = new ScreenRecordPreviewWidget();
    m_srp_assist->hide();
    m_srp_assist->GetBtnResize()->installEventFilter(this);
    m_srp_assist->GetBtnShape()->installEventFilter(this);
    connect(m_srp_assist, &ScreenRecordPreviewWidget::Sig_change_pw_shape, this,
            &Note_CamPreviewWidget::slot_change_pw_shape);
    connect(m_srp_assist, &ScreenRecordPreviewWidget::Sig_PreviewOpencv_ToTop, this,
            &Note_CamPreviewWidget::slot_PreviewOpencv_ToTop);
    m_srp_back = new ScreenRecordBackWidget();
    m_srp_back->hide();
    connect(m_srp_back, &ScreenRecordBackWidget::sig_final_rubber_rt, this,
            &Note_CamPreviewWidget::slot_final_rubber_rt);
    setMouseTracking(true);
    qDebug() << "Note_CamPreviewWidget | opencv ver : "
             << "4.6.0";
    installEventFilter(this);
}

Note_CamPreviewWidget::~Note_CamPreviewWidget()
{
    qDebug() << "call Note_CamPreviewWidget::~Note_CamPreviewWidget()";
    // The worker reads this widget's members: it ends before they go.
    StopWorkerAndWait();
    delete m_previewWindow;
    delete m_srp_assist;
    delete m_srp_back;
}

PreviewWindow* Note_CamPreviewWidget::previewWindow() const
{
    return m_previewWindow;
}

void Note_CamPreviewWidget::StopWorkerAndWait()
{
    m_bPreviewThread = false;
    m_previewWatcher.waitForFinished();
}

void Note_CamPreviewWidget::LayOutBase()
{
    const double r = m_dDpiRatio;
    setGeometry(0, 0, int(340 * r), int(320 * r));
    m_labelBar->setGeometry(0, int(10 * r), int(340 * r), int(300 * r));
    m_mainLabel->setGeometry(int(10 * r), int(20 * r), int(320 * r), int(240 * r));
    m_combo->setGeometry(int(10 * r), int(270 * r), int(200 * r), int(30 * r));
    m_btnCapture->setGeometry(int(220 * r), int(270 * r), int(70 * r), int(30 * r));
    m_btnClose->setGeometry(int(300 * r), int(270 * r), int(30 * r), int(30 * r));
    SetTargetSize(m_mainLabel->size());
}

void Note_CamPreviewWidget::SetTargetSize(QSize size)
{
    m_targetW = qMax(1, size.width());
    m_targetH = qMax(1, size.height());
}

void Note_CamPreviewWidget::setInitData(double dpiRatio, int fontSize, const QString& fontFamily,
                                        const QStringList& cameras, const QStringList& nodes,
                                        SettingsController* settings)
{
    m_dDpiRatio = dpiRatio;
    m_strFontFamily = fontFamily;
    m_nFontSize = fontSize;
    m_settings = settings;
    m_nodes = nodes;
    m_combo->clear();
    for (const QString& name : cameras)
        m_combo->addItem(name);
    qDebug() << "device cam  =>" << cameras;
    LayOutBase();
    m_btnClose->setText(QString());
    m_btnCapture->setText(QString());
    m_btnClose->setStyleSheet(
        QStringLiteral("QPushButton {border-image: url(:/LoadImage/Cancel1);}"
                       "QPushButton:hover {border-image: url(:/LoadImage/Cancel3);}"
                       "QPushButton:pressed {border-image: url(:/LoadImage/Cancel2);}"));
    m_btnCapture->setStyleSheet(
        QStringLiteral("QPushButton {border-image: url(:/LoadImage/Capture1);}"
                       "QPushButton:hover {border-image: url(:/LoadImage/Capture3);}"
                       "QPushButton:pressed {border-image: url(:/LoadImage/Capture2);}"));
    m_combo->setStyleSheet(iUtil::GetComboBoxStyle(fontFamily, m_combo->height(), fontSize - 3));
    m_labelBar->setStyleSheet(
        QStringLiteral("border-style: solid;border-width: 2px;border-color: rgba(110, 110, "
                       "110, 255);background-color: rgba(255,255,255,255);border-radius:%1;")
            .arg(10 * dpiRatio));
    using W = Note_CamPreviewWidget;
    connect(m_btnClose, &QPushButton::clicked, this, &W::BtnClose, Qt::UniqueConnection);
    connect(m_btnCapture, &QPushButton::clicked, this, &W::BtnCapture, Qt::UniqueConnection);
    connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &W::OptChangeCam,
            Qt::UniqueConnection);
    connect(this, &W::updatePreview, this, &W::updatePreviewOutput, Qt::UniqueConnection);
    connect(&m_previewWatcher, &QFutureWatcher<void>::finished, this, &W::previewFinished,
            Qt::UniqueConnection);
}

QString Note_CamPreviewWidget::NodeFor(int index) const
{
    return m_nodes.value(index);
}

bool Note_CamPreviewWidget::SetPreviewType(int type, const ConfigInfo* config, const CamDeviceInfo* camCaps,
                                           const QRect& area, bool is_size_change, bool fixed_size)
{
    m_preview_type = type;
    if (type == PREVIEW_REC_MAC_MODE) {
        qDebug() << "=====>SetPreviewType | PREVIEW_REC_MAC_MODE";
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        QSize size(320, 240);
        if (!fixed_size) {
            const QSize cam = m_nPreviewRatio == 7 ? QSize(1920, 1080) : G::frameSize(m_nPreviewRatio);
            const QSize c = cam.isValid() ? cam : QSize(320, 240);
            const QScreen* primary = QGuiApplication::primaryScreen();
            const double h = 0.2 * (primary ? primary->geometry().height() : 1080);
            size = QSize(int(double(c.width()) / c.height() * h), int(h));
        }
        m_mainLabel->setGeometry(QRect(QPoint(0, 0), size));
        resize(size);
        for (QWidget* w : {static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_btnCapture),
                           static_cast<QWidget*>(m_btnClose), static_cast<QWidget*>(m_labelBar)}) {
            w->setGeometry(0, 0, 0, 0);
            w->hide();
        }
        m_mainLabel->show();
        SetTargetSize(size);
        qDebug() << "this geometyr" << geometry() << "main_label geometyr" << m_mainLabel->geometry();
        m_preview_type = PREVIEW_BASE_MODE;
        return true;
    }
    if (type == PREVIEW_BASE_MODE) {
        qDebug() << "=====>SetPreviewType | PREVIEW_BASE_MODE";
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        LayOutBase();
        for (QWidget* w : {static_cast<QWidget*>(m_labelBar), static_cast<QWidget*>(m_mainLabel),
                           static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_btnCapture),
                           static_cast<QWidget*>(m_btnClose)})
            w->show();
        m_nPreviewRatio = -1;
        return true;
    }
    if (type != PREVIEW_REC_SCREEN_MODE)
        return true;

    qDebug() << "=====>SetPreviewType | PREVIEW_REC_SCREEN_MODE | " << area << is_size_change << fixed_size;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    for (QWidget* w : {static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_btnCapture),
                       static_cast<QWidget*>(m_btnClose), static_cast<QWidget*>(m_labelBar)}) {
        w->setGeometry(0, 0, 0, 0);
        w->hide();
    }
    const int ratio = config ? config->rec_videoratio : 0;
    qDebug() << "=====> config.rec_videoratio : " << ratio;
    m_nPreviewRatio = ratio;
    if (ratio < 0 || ratio > 7)
        qDebug() << "ERROR => Not Found cam W,H~";
    const QSize cam = G::screenRecordCameraSize(ratio, camCaps);
    m_cam_w = cam.width();
    m_cam_h = cam.height();
    m_mainLabel->setStyleSheet(
        QStringLiteral("border-style: solid;border-width: 1px;border-color: rgba(110, 110, "
                       "110, 255);background-color: rgba(127,127,127,255);border-radius:0;"));
    if (is_size_change) {
        const QSize s = GetAdJustPreviewSize(m_cam_w, m_cam_h, area);
        qDebug() << QString("is_size_change == true | m_cam_w : %1 , m_cam_h : %2 => NewW : %3 , NewH : %4")
                        .arg(m_cam_w)
                        .arg(m_cam_h)
                        .arg(s.width())
                        .arg(s.height());
        m_mainLabel->setGeometry(QRect(QPoint(0, 0), s));
        resize(s);
    }
    if (m_bPreviewThread) {
        qDebug() << "==>Already Preview Thread Working..................................";
        return true;
    }
    emit Signal_GetConfigCameraIndex();
    qDebug() << "m_config_CamIndex" << m_config_CamIndex;
    m_nFps = G::framesPerSecond(config ? config->VideoFrameRate : -1, m_nFps);
    startPreview(2, 0);
    if (m_is_capture_init_success) {
        qDebug() << "==>Note_CamPreviewWidget | m_is_capture_init_success : OK";
        return true;
    }
    emit Sig_Camera_Init_Load(false);
    ShowError(QStringLiteral("ERROR"), QStringLiteral("Fail to Device Init~"));
    QMutexLocker lock(&m_capMutex);
    if (m_cap)
        m_cap->release();
    return false;
}

void Note_CamPreviewWidget::ShowError(const QString& title, const QString& text)
{
    QMessageBox::information(nullptr, title, text);
}

void Note_CamPreviewWidget::startPreview(int nType, int ratio)
{
    qDebug() << "startPreview nType = " << nType << " | m_nLastCamIndex : " << m_nLastCamIndex
             << " | m_config_CamIndex : " << m_config_CamIndex;
    m_nCurCamRatio = ratio;
    m_nType = nType;
    qDebug() << "startPreview | m_nCurCamRatio : " << m_nCurCamRatio;
    // One worker per preview: an earlier one has ended before a new source opens.
    StopWorkerAndWait();
    bool open = false;
    {
        QMutexLocker lock(&m_capMutex);
        if (nType == 2) {
            hide();
            for (QWidget* w : {static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_btnCapture),
                               static_cast<QWidget*>(m_btnClose)})
                w->hide();
            const QString node = m_config_CamNode.isEmpty() ? NodeFor(m_config_CamIndex) : m_config_CamNode;
            qDebug() << "===== before cap.open =====" << node;
            m_cap = camera::createFrameSource(node);
            open = m_cap->open(node, QSize(m_cam_w, m_cam_h), m_nFps);
            qDebug() << "===== after cap.open =====";
            if (open) {
                qDebug() << "fps :" << m_cap->fps();
                const QSize got = m_cap->frameSize();
                if (got.isValid() && !got.isEmpty()) {
                    m_cam_w = got.width();
                    m_cam_h = got.height();
                }
            }
        } else {
            for (QWidget* w : {static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_btnCapture),
                               static_cast<QWidget*>(m_btnClose)})
                w->show();
            const QSize s = G::frameSize(ratio);
            if (s.isValid()) {
                m_cam_w = s.width();
                m_cam_h = s.height();
            }
            qDebug() << "m_nCurCamRatio : " << ratio << "cam w h : " << m_cam_w << m_cam_h;
            const QString node = NodeFor(m_nLastCamIndex);
            m_cap = camera::createFrameSource(node);
            open = !node.isEmpty() && m_cap->open(node, QSize(m_cam_w, m_cam_h), m_nFps);
        }
    }
    qDebug() << "cap.isOpened()" << open;
    if (open && nType == 2) {
        const QRect stored = iUtil::StringToRect(m_settings ? m_settings->config().OpencvPreviewRT : QString());
        qDebug() << "startPreview | oencv_pw_rt : " << stored
                 << "startPreview | m_top_left_pos : " << m_top_left_pos
                 << "startPreview | m_rtPreview_Old : " << m_rtPreview_Old;
        const QSize size = m_rtPreview_Old.size().isEmpty() ? this->size() : m_rtPreview_Old.size();
        if (!m_previewWindow) {
            m_previewWindow = new PreviewWindow();
            connect(this, &Note_CamPreviewWidget::windowFrame, m_previewWindow, &PreviewWindow::setFrame);
            connect(m_previewWindow, &PreviewWindow::moved, this, &Note_CamPreviewWidget::OnWindowMoved);
            connect(m_previewWindow, &PreviewWindow::released, this,
                    &Note_CamPreviewWidget::OnWindowReleased);
            connect(m_previewWindow, &PreviewWindow::pressed, this, [this] {
                if (m_srp_assist->isVisible())
                    m_srp_assist->Slot_BtnShowHide(true);
            });
        }
        PlaceWindow(QRect(m_top_left_pos, size));
        m_previewWindow->show();
        m_top_left_pos = m_previewWindow->geometry().topLeft();
        m_rtPreview_Old = m_previewWindow->geometry();
        qDebug() << "<1>open cv => window : " << m_rtPreview_Old;
        SaveOpencvPreviewRT();
        m_nShape = m_settings ? m_settings->config().rec_preview_shape : 0;
        qDebug() << "CCC | startPreview | config_shap : " << m_nShape;
        MakeShapeRegion(m_nShape, m_top_left_pos.x(), m_top_left_pos.y(), size.width(), size.height());
    }
    if (open) {
        m_nType = nType;
        m_emptyFrames = 0;
        m_bPreviewThread = true;
        m_previewEnded = false;
        m_previewWatcher.setFuture(QtConcurrent::run(this, &Note_CamPreviewWidget::previewStart));
        m_is_capture_init_success = true;
        qDebug() << "=== PreviewThreadStart Thread start ===";
        return;
    }
    emit Sig_Camera_Init_Load(false);
    qDebug() << "ERROR - m_pStreamingCapture is invalid. or OpenCV Exception...";
    ShowError(QStringLiteral("Error"),
              QStringLiteral("Fail to init Capture Device.\r\nCheck Capture Device Connected !"));
    m_is_capture_init_success = false;
}

void Note_CamPreviewWidget::previewStart()
{
    qDebug() << "thread => previewStart()"
             << "m_preview_type" << m_preview_type << "m_bPreviewThread" << m_bPreviewThread;
    bool first = true;
    while (m_bPreviewThread) {
        if (m_bPreviewPause) {
            QThread::msleep(10);
            continue;
        }
        QImage frame;
        bool ok = false;
        {
            QMutexLocker lock(&m_capMutex);
            ok = m_cap && m_cap->read(frame) && !frame.isNull();
        }
        if (!ok) {
            qDebug() << "=> m_pStreamingImage is empty...";
            // Only a camera that keeps failing ends the preview.
            if (++m_emptyFrames >= kEmptyFramesToStop) {
                m_bPreviewThread = false;
                m_emptyFrames = 0;
            }
            continue;
        }
        m_emptyFrames = 0;
        {
            QMutexLocker lock(&m_latestMutex);
            m_latestFrame = frame;
        }
        // Scaled here, so the GUI thread only shows the picture.
        const QSize target(m_targetW, m_targetH);
        const int type = m_preview_type;
        if (type == PREVIEW_REC_SCREEN_MODE) {
            if (first) {
                emit Sig_Camera_Init_Load(false);
                QThread::msleep(10);
                first = false;
            }
            emit windowFrame(frame.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else if (type == PREVIEW_BASE_MODE) {
            emit updatePreview(frame.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    QMutexLocker lock(&m_capMutex);
    if (m_cap)
        m_cap->release();
    qDebug() << "thread stop";
}

void Note_CamPreviewWidget::updatePreviewOutput(QImage image)
{
    QElapsedTimer t;
    t.start();
    const QSize box = m_mainLabel->size();
    const bool fits = image.width() <= box.width() && image.height() <= box.height() &&
                      (image.width() == box.width() || image.height() == box.height());
    const QImage shown = fits ? image : image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_mainLabel->setPixmap(QPixmap::fromImage(shown));
    m_lastImage = image;
    ++m_framesShown;
    m_guiNs += t.nsecsElapsed();
}

void Note_CamPreviewWidget::BtnCapture()
{
    hide();
    emit Signal_LoadingGif_start();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The window is gone from the screen before the picture is taken.
    for (int i = 0; i < 81; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    QImage still;
    {
        QMutexLocker lock(&m_latestMutex);
        still = m_latestFrame.copy();
    }
    QCoreApplication::processEvents();
    qDebug() << "streaming : " << still.width() << still.height();
    emit Signal_CamCaptureImage(still);
    QCoreApplication::processEvents();
    emit Signal_LoadingGif_stop();
}

void Note_CamPreviewWidget::BtnClose()
{
    previewStop(false);
}

void Note_CamPreviewWidget::OptChangeCam(int camIndex)
{
    if (camIndex == m_nLastCamIndex)
        return;
    m_nLastCamIndex = camIndex;
    previewStop(true);
}

void Note_CamPreviewWidget::previewStop(bool restart)
{
    qDebug() << "=>call Note_CamPreviewWidget::previewStop() | " << restart << m_preview_type;
    if (m_previewWindow)
        m_previewWindow->hide();
    if (m_srp_assist)
        m_srp_assist->hide();
    m_bPreviewThread = false;
    m_bRestartPreview = restart;
    if (m_preview_type != PREVIEW_REC_SCREEN_MODE) {
        // Nothing runs: nothing will finish to complete the stop.
        if (!m_previewWatcher.isRunning())
            previewFinished();
        return;
    }
    m_previewWatcher.waitForFinished();
    delete m_previewWindow;
    close();
}

bool Note_CamPreviewWidget::EndPreviewAndWait(int ms)
{
    if (m_previewEnded)
        return true;
    previewStop(false);
    QElapsedTimer waited;
    waited.start();
    while (!m_previewEnded && waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
    }
    return m_previewEnded;
}

void Note_CamPreviewWidget::previewFinished()
{
    m_previewEnded = true;
    {
        QMutexLocker lock(&m_capMutex);
        if (m_cap)
            m_cap->release();
    }
    m_bPreviewPause = false;
    if (m_srp_assist)
        m_srp_assist->hide();
    if (m_srp_back)
        m_srp_back->hide();
    if (!m_bRestartPreview) {
        close();
        return;
    }
    m_bRestartPreview = false;
    startPreview(0, 0);
}

void Note_CamPreviewWidget::closeEvent(QCloseEvent* event)
{
    // Only the program closes the preview; the window system's close is refused.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}
