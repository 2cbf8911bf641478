/*
 * Counts down on one monitor in 100 ms ticks, asks for the recording shortly before the end and
 * then hides itself. InitWidget must run first, because it creates the timer and takes the texts;
 * RunCountDownNew then places the overlay, lays it out and resets the counters. From there
 * UpdateNumber adds up the ticks, slides the digits, queues the request and ends the countdown.
 * Skip, cancel and Esc end it early by stopping the same timer. The timed request and the skip
 * share m_startAsked, so one countdown yields one request.
 */
#include "recording/widgets/CountDownWidget.h"
#include "ui_CountDownWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "recording/widgets/RecordingResources.h"

#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace
{

const QString kFamily = QStringLiteral("Malgun Gothic");

// The rule selects by object name so that the panel's children do not take on its dark background;
// the name must equal the one set in the constructor.
QString panelStyle(const QString& name, int radius)
{
    return QStringLiteral("QWidget#%1 {background-color: rgba(0, 0, 0,200);border-radius:%2px;}")
        .arg(name)
        .arg(radius);
}

QPixmap picture(const QString& path, int size)
{
    // A small ratio can scale a size down to 0, so each side is kept at 1 or more.
    const QSize s(qMax(1, size), qMax(1, size));
    return iUtil::GetSvgPixmap(path, s, QPoint(0, 0), s);
}

} // namespace

CountDownWidget::CountDownWidget(QWidget* parent) : QWidget(parent), ui(new Ui::CountDownWidget)
{
    InitRecordingResources();
    // The pointers in ui are unset until setupUi has run, so the renaming has to follow it.
    ui->setupUi(this);
    // The panels' styles select them by these names.
    ui->m_back_widget->setObjectName(QStringLiteral("LEFT_BACK"));
    ui->m_back_right_widget->setObjectName(QStringLiteral("RIGHT_BACK"));
    ui->m_logo_lbl->setObjectName(QStringLiteral("LOGO_IMAGE"));
}

CountDownWidget::~CountDownWidget()
{
    // Frees just the struct of pointers; the form's widgets are children of this widget and go
    // with it.
    delete ui;
}

// The key is turned into a position in the list; value() gives an empty string when that position
// lies outside it, as it does before InitWidget has filled the list.
QString CountDownWidget::EnvText(int key) const
{
    return m_lang_env.value(LanguageTexts::indexOf(LangGroup::Env, key));
}

QString CountDownWidget::MessageText(int key) const
{
    return m_lang_messages.value(LanguageTexts::indexOf(LangGroup::Messages, key));
}

void CountDownWidget::InitWidget(const QVector<QString>& messages, const QVector<QString>& env)
{
    m_lang_messages = messages;
    m_lang_env = env;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);

    // A provisional size and ratio; RunCountDownNew replaces both with those of the chosen
    // monitor.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        m_dpiRatio = primary->logicalDotsPerInch() / 96.0;
        resize(primary->size());
    }
    qDebug() << "=>CountDownWidget | m_dpiRatio : " << m_dpiRatio;

    // Made once even if InitWidget is called again for new texts: a second connection would count
    // two steps per tick and run the button slots twice per click.
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &CountDownWidget::UpdateNumber);
        connect(ui->m_btn_skip, &QPushButton::clicked, this, &CountDownWidget::slot_btn_skip);
        connect(ui->m_btn_cancel, &QPushButton::clicked, this, &CountDownWidget::slot_btn_cancel);
    }
}

// Can be called while a countdown runs, since the timer is stopped and the counters start afresh.
// Without a screen it shows a message and returns with the timer stopped and no signal sent.
void CountDownWidget::RunCountDownNew(QScreen* screen, int startNumber, const QStringList& texts)
{
    qDebug() << "=>RunCountDownNew() | start_second : " << startNumber;
    if (m_timer)
        m_timer->stop();
    if (!screen) {
        QMessageBox::information(nullptr, QStringLiteral("Information"),
                                 QStringLiteral("Monitor Index is Invalid."), QMessageBox::Ok);
        return;
    }
    m_screen = screen;
    m_dpiRatio = screen->logicalDotsPerInch() / 96.0;
    const QRect geo = screen->geometry();
    qDebug() << "==> screenGeo : " << geo;
    move(geo.topLeft());
    resize(geo.size());

    // A list of any length but four is dropped whole, and every row then shows its source as not
    // used.
    m_texts = QStringList{QString(), QString(), QString(), QString()};
    if (texts.size() == 4)
        m_texts = texts;

    // Needs the size, ratio and texts set above, and sets m_rtHome, which the first digit takes
    // below.
    SetControlPositionReNewForVistrel();

    qDebug() << "call ChangeCountDownReNew | num : " << 5;
    QLabel* digits[] = {ui->m_img_lbl1, ui->m_img_lbl2, ui->m_img_lbl3, ui->m_img_lbl4, ui->m_img_lbl5};
    // A digit that slid out in an earlier countdown was not hidden then, and the layout has just
    // put all five back in the home place, so the lower four are hidden here.
    for (int i = 0; i < 4; ++i)
        digits[i]->hide();
    digits[4]->setGeometry(m_rtHome);
    digits[4]->show();

    // The fixed times fit a start at 5: the picture of 5 is already up, and the count reaches 0 at
    // 5000 ms, after the request at 4500.
    m_cur_num = startNumber;
    m_startAsked = false;
    m_recStartAt = 4500;
    m_elapsed = 0;
    // Must equal the timer's interval, because elapsed time is the sum of these steps and not a
    // clock reading.
    m_step = 100;
    if (m_timer)
        m_timer->start(100);

    // An earlier countdown that got as far as its request left the button disabled.
    ui->m_btn_cancel->setEnabled(true);
    // Modality takes effect when a window is shown, so it is set before show().
    setWindowModality(Qt::WindowModal);
    show();
    activateWindow();
}

// One tick. Starting from 5, the number becomes 4 at 1000 ms, 1 at 4000 and 0 at 5000, where the
// overlay hides; the request at 4500 falls between the last two. A late tick lengthens the
// countdown but cannot jump over one of these marks.
void CountDownWidget::UpdateNumber()
{
    m_elapsed += m_step;
    if (m_elapsed % 1000 == 0 && m_elapsed >= 1000 && m_elapsed <= 5000) {
        m_cur_num -= 1;
        qDebug() << "UpdateNumber | VISTREL | m_cur_num : " << m_cur_num;
        ChangeCountDown_LeftAniReNew(m_cur_num);
    }
    // The equality is met because 4500 is a multiple of the step; a step of 200 would go from 4400
    // to 4600 and never ask.
    if (m_elapsed == m_recStartAt) {
        qDebug() << "UpdateNumber | start thread~";
        ui->m_btn_cancel->setEnabled(false);
        // Asked from the GUI thread, after this tick: the window's start does
        // not wait for devices or the encoder, so the hide below keeps its time.
        QTimer::singleShot(0, this, [this] {
            ThreadStarted();
            WorkFunction();
            ThreadFinished();
        });
    }
    if (m_cur_num < 1) {
        qDebug() << "=>CountDownWidget::UpdateNumber() | CountDownWidget is Hide~";
        m_timer->stop();
        hide();
        emit Signal_CountDownCompleted(CompletionMode());
    }
}

// Reached from the queued call at 4500 ms and from the skip. The modes sent here, 3 for an area
// and 2 for a monitor, are not those of CompletionMode, which gives 0 and 1 for the same two
// cases.
void CountDownWidget::WorkFunction()
{
    qDebug() << "=>call WorkFunction()";
    // One countdown, one recording: a skip after the request asks no more.
    if (m_startAsked)
        return;
    // Set before the signal goes out, so that a slot leading back here finds the request already
    // made.
    m_startAsked = true;
    if (m_bAreaRec) {
        qDebug() << "WorkFunction | emit Signal_RunOptRecStart(3)";
        emit Signal_RunOptRecStart(3);
    } else {
        qDebug() << "WorkFunction | emit Signal_RunOptRecStart(2)";
        emit Signal_RunOptRecStart(2);
    }
}

// Only logs: it runs on the GUI thread within the queued call, just before WorkFunction.
void CountDownWidget::ThreadStarted()
{
    qDebug() << "=>call ThreadStarted()";
}

void CountDownWidget::ThreadFinished()
{
    qDebug() << "=>call ThreadFinished()";
}

// Stopping the timer before the 4500 ms tick means no recording is asked for. The completion
// signal is sent for a cancel too, so the cancel signal goes first to let a receiver tell the two
// apart.
void CountDownWidget::slot_btn_cancel()
{
    qDebug() << "call slot_btn_cancel()";
    if (m_timer)
        m_timer->stop();
    hide();
    emit Signal_ScreenInfoCancel();
    emit Signal_CountDownCompleted(CompletionMode());
}

// Here the completion comes before the request for the recording, the reverse of the timed path,
// so receivers must cope with both orders.
void CountDownWidget::slot_btn_skip()
{
    qDebug() << "call slot_btn_skip()";
    if (m_timer)
        m_timer->stop();
    hide();
    emit Signal_CountDownCompleted(CompletionMode());
    emit Signal_FunctionLog_Count(126);
    WorkFunction();
}

// Esc counts as cancel while the overlay is visible; other keys are ignored, so Qt offers them to
// the parent.
void CountDownWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isVisible()) {
        slot_btn_cancel();
        return;
    }
    event->ignore();
}

void CountDownWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(rect(), m_image);
}

// Slides n + 1 out to the left while n comes in from the right. Picture n sits at index n - 1, so
// for n = 4 digits[4] leaves and digits[3] comes. The last step, n = 0, has no picture and returns
// at once.
void CountDownWidget::ChangeCountDown_LeftAniReNew(int n)
{
    qDebug() << "call ChangeCountDown_LeftAniReNew | num : " << n;
    if (n < 1 || n > 4)
        return;
    QLabel* digits[] = {ui->m_img_lbl1, ui->m_img_lbl2, ui->m_img_lbl3, ui->m_img_lbl4, ui->m_img_lbl5};
    QLabel* leaving = digits[n];
    QLabel* coming = digits[n - 1];
    auto* group = new QParallelAnimationGroup(this);
    auto* out = new QPropertyAnimation(leaving, "geometry", group);
    out->setDuration(200);
    out->setEasingCurve(QEasingCurve::Linear);
    out->setStartValue(m_rtHome);
    out->setEndValue(m_rtLeft);
    auto* in = new QPropertyAnimation(coming, "geometry", group);
    in->setDuration(200);
    in->setEasingCurve(QEasingCurve::Linear);
    in->setStartValue(m_rtRight);
    in->setEndValue(m_rtHome);
    group->addAnimation(out);
    group->addAnimation(in);
    // The layout left this digit in the home place, so it is moved out to the right before it is
    // shown.
    coming->setGeometry(m_rtRight);
    coming->show();
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void CountDownWidget::SetControlPositionReNewForVistrel()
{
    const double r = m_dpiRatio;
    const int W = width();
    const int H = height();
    qDebug() << "call SetControlPositionReNewForVistrel | m_dpiRatio : " << r
             << (m_screen ? m_screen->geometry() : QRect());

    // The form's own styles are resolved first; a style set on a widget that
    // was never polished does not replace the form's.
    ensurePolished();

    // Practically invisible, but the overlay takes the clicks.
    m_image = QImage(qMax(1, W), qMax(1, H), QImage::Format_ARGB32);
    QColor back = palette().color(QPalette::Window);
    // Alpha 1 and not 0, because Windows passes clicks on fully transparent pixels of such a
    // window to whatever lies below.
    back.setAlpha(1);
    m_image.fill(back);
    ui->m_back_label->setGeometry(0, 0, W, H);
    ui->m_back_label->setStyleSheet(QStringLiteral("QLabel {background: transparent;}"));

    const int radius = int(15 * r);
    QWidget* left = ui->m_back_widget;
    left->setStyleSheet(panelStyle(QStringLiteral("LEFT_BACK"), radius));
    // 938 is the width of the whole block: the panels, 298 + 20 + 620, and the buttons below, 459
    // + 20 + 459. At ratio 1 on a width of 1920 it starts at 491 and ends 491 before the right
    // edge.
    left->setGeometry(int(W / 2.0 - 938 * r / 2), H / 4, int(298 * r), int(398 * r));

    const int logoSize = int(153 * r);
    ui->m_logo_lbl->setStyleSheet(QStringLiteral("QLabel#LOGO_IMAGE {background: transparent;}"));
    ui->m_logo_lbl->setGeometry(int(73 * r), int(34 * r), logoSize, logoSize);
    ui->m_logo_lbl->setPixmap(picture(QStringLiteral(":/Etc/Rec_Countdown_logo"), logoSize));

    m_rtHome = QRect(ui->m_logo_lbl->x(), ui->m_logo_lbl->y() + logoSize + int(5 * r), logoSize, logoSize);
    QLabel* digits[] = {ui->m_img_lbl1, ui->m_img_lbl2, ui->m_img_lbl3, ui->m_img_lbl4, ui->m_img_lbl5};
    for (int i = 0; i < 5; ++i) {
        digits[i]->setGeometry(m_rtHome);
        digits[i]->setText(QString());
        digits[i]->setStyleSheet(QStringLiteral("QLabel {background: transparent;}"));
        digits[i]->setPixmap(picture(QStringLiteral(":/Etc/Rec_Countdown%1").arg(i + 1), logoSize));
    }
    const int s = logoSize;
    const int cx = m_rtHome.center().x();
    m_rtLeft = m_rtHome;
    // Both outer places lie beyond the left panel, where a child is clipped. At ratio 1 the home
    // place starts at 73 and is 153 wide; the left place ends 10 px before the panel and the right
    // one starts at 308, 10 px past its width of 298.
    m_rtLeft.moveCenter(QPoint(-int(10 * r + s / 2.0), m_rtHome.center().y()));
    m_rtRight = m_rtHome;
    m_rtRight.moveCenter(QPoint(int(2 * cx + 10 * r + s / 2.0), m_rtHome.center().y()));
    qDebug() << "RT Info : " << m_rtHome << m_rtLeft << m_rtRight;

    const QString buttonStyle =
        QStringLiteral("QPushButton {background-color: rgba(0, 0, 0,200);border-radius:%1px;color: "
                       "rgb(255,255,255);font: %2px \"%3\";font-weight: bold;}")
            .arg(radius)
            .arg(int(28 * r))
            .arg(kFamily);
    const int bw = int(459 * r);
    const int bh = int(96 * r);
    const int gap = int(20 * r);
    ui->m_btn_skip->setGeometry(left->x(), left->y() + left->height() + gap, bw, bh);
    ui->m_btn_cancel->setGeometry(left->x() + bw + gap, ui->m_btn_skip->y(), bw, bh);
    for (QPushButton* b : {ui->m_btn_skip, ui->m_btn_cancel})
        b->setStyleSheet(buttonStyle);
    ui->m_btn_skip->setText(MessageText(210));
    ui->m_btn_cancel->setText(MessageText(211));

    QWidget* right = ui->m_back_right_widget;
    right->setStyleSheet(panelStyle(QStringLiteral("RIGHT_BACK"), radius));
    right->setGeometry(left->x() + left->width() + gap, left->y(), int(620 * r), int(398 * r));
    for (QLabel* spare : {ui->m_img_mic, ui->m_img_cam, ui->m_img_pcsound, ui->m_lbl_title1, ui->m_lbl_title2,
                          ui->m_lbl_title3, ui->m_lbl_sub1, ui->m_lbl_sub2, ui->m_lbl_sub3})
        spare->hide();

    // The rows stand in the order microphone, PC sound, camera, automatic stop, while m_texts has
    // the camera at 1 and PC sound at 2. The microphone and camera rows show their own text, PC
    // sound just the general word, and automatic stop that word with its text in brackets.
    const QString used = EnvText(9097);
    LayOutStatusRow(ui->m_right_widget1, ui->m_mike_lbl1, ui->m_mike_lbl2, ui->m_mike_lbl3, m_texts.value(0),
                    QStringLiteral(":/Env/mike"), 9099, m_texts.value(0));
    LayOutStatusRow(ui->m_right_widget2, ui->m_pcsound_lbl1, ui->m_pcsound_lbl2, ui->m_pcsound_lbl3,
                    m_texts.value(2), QStringLiteral(":/Env/pcsound"), 9100, used);
    LayOutStatusRow(ui->m_right_widget3, ui->m_cam_lbl1, ui->m_cam_lbl2, ui->m_cam_lbl3, m_texts.value(1),
                    QStringLiteral(":/Env/camera"), 9101, m_texts.value(1));
    LayOutStatusRow(ui->m_right_widget4, ui->m_auto_lbl1, ui->m_auto_lbl2, ui->m_auto_lbl3, m_texts.value(3),
                    QStringLiteral(":/Env/auto"), 9102, used + QStringLiteral(" (") + m_texts.value(3) + ")");
}

// An empty text marks the source as not used, which picks the "_off" icon, the grey colour and the
// text of key 9098. The right panel must have its size already, since the row is measured from it.
void CountDownWidget::LayOutStatusRow(QWidget* row, QLabel* icon, QLabel* title, QLabel* value,
                                      const QString& text, const QString& iconBase, int titleKey,
                                      const QString& inUseValue)
{
    const double r = m_dpiRatio;
    QWidget* rows[] = {ui->m_right_widget1, ui->m_right_widget2, ui->m_right_widget3, ui->m_right_widget4};
    int index = 0;
    while (index < 4 && rows[index] != row)
        ++index;
    const int margin = int(20 * r);
    const int gap = int(10 * r);
    const int panelW = ui->m_back_right_widget->width();
    const int panelH = ui->m_back_right_widget->height();
    // Four rows share what two margins and three gaps leave. At ratio 1 that is (398 - 40 - 30) /
    // 4 = 82, so the rows start at 20, 112, 204 and 296.
    const int rowH = (panelH - 2 * margin - 3 * gap) / 4;
    row->setStyleSheet(
        QStringLiteral("QWidget {background-color: rgba(0, 0, 0,200);border-radius:%1px;}").arg(int(15 * r)));
    row->setGeometry(margin, margin + index * (rowH + gap), panelW - 2 * margin, rowH);

    const bool inUse = !text.isEmpty();
    const int iconSize = qMin(rowH - 2 * gap, int(48 * r));
    icon->setGeometry(gap, (rowH - iconSize) / 2, iconSize, iconSize);
    icon->setText(QString());
    icon->setStyleSheet(QStringLiteral("QLabel {background: transparent;}"));
    icon->setPixmap(picture(iconBase + (inUse ? "_on" : "_off"), iconSize));

    const int textX = icon->x() + iconSize + 2 * gap;
    const int textW = row->width() - textX - gap;
    title->setGeometry(textX, gap / 2, textW, rowH / 2);
    title->setStyleSheet(QStringLiteral("QLabel {background-color: transparent;color: rgb(255,255,255);font: "
                                        "%1px \"%2\";font-weight: bold;}")
                             .arg(24)
                             .arg(kFamily));
    title->setText(EnvText(titleKey));
    value->setGeometry(textX, rowH / 2, textW, rowH / 2 - gap / 2);
    if (inUse) {
        value->setStyleSheet(
            QStringLiteral("QLabel {background-color: transparent;color: rgb(143,255,0);font: %1px \"%2\";}")
                .arg(19)
                .arg(kFamily));
        value->setText(inUseValue);
    } else {
        value->setStyleSheet(
            QStringLiteral("QLabel {background-color: transparent;color: rgb(78,78,78);font: %1px \"%2\";}")
                .arg(19)
                .arg(kFamily));
        value->setText(EnvText(9098));
    }
}
