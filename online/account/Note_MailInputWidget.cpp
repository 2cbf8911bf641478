/*
 * Draws the e-mail popup, fills it for one of two kinds and passes the address on by signal.
 * InitWidget has to run first, because it stores the ratio, the texts and the hint that
 * OptSetWidget lays out with. OptSetWidget then picks the kind, and m_nType carries that choice to
 * the send button and the event filter. In kind 1 the hint is real text inside the field, so the
 * filter takes it out and puts it back as focus moves, and sending has to tell it from typed text.
 * Neither button hides the popup; both only emit.
 */
#include "online/account/Note_MailInputWidget.h"
#include "ui_Note_MailInputWidget.h"

#include "core/util/iUtil.h"

#include <QDebug>
#include <QEvent>

Note_MailInputWidget::Note_MailInputWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_MailInputWidget)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Note_MailInputWidget"));
}

Note_MailInputWidget::~Note_MailInputWidget()
{
    delete ui;
}

// Can run again, for example with another ratio or language: styles and texts are simply set anew.
// It places nothing, so a new ratio takes effect on the layout at the next OptSetWidget.
void Note_MailInputWidget::InitWidget(double dpiRatio, const QStringList&, const QStringList& loginTexts,
                                      const QString& fontFamily, int fontSize)
{
    m_dpiRatio = dpiRatio;
    m_nFontSize = fontSize;
    // Popup text is three points smaller than the size passed in: 13 gives 10pt.
    const int f = m_nFontSize - 3;
    ui->label_backColor->setText(QString());
    ui->label_backColor->setStyleSheet(QStringLiteral(
        "QLabel {background-color: rgb(255, 255, 255); border-radius: 10; border: 2px solid rgb(0,0,0);}"));
    ui->label_Title->setStyleSheet(
        QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";color:rgba(19,181,230,255);background-color:rgba(255,255,255,0);}")
            .arg(f)
            .arg(fontFamily));
    ui->line->setStyleSheet(QStringLiteral("QFrame {color:rgba(198, 198, 198, 255);}"));
    ui->Btn_Close->setStyleSheet(QStringLiteral("QPushButton {border-image: url(:/Login/Close);}"
                                                "QPushButton:pressed {border-image: url(:/Login/Close);}"));
    ui->lineEdit_Mail->setStyleSheet(iUtil::GetLineEditStyle(f, fontFamily, R(12)));
    ui->Btn_Send->setStyleSheet(iUtil::GetRedRoundBtnStyle(f, fontFamily));
    // The number fills %1 first; the two-string arg then fills %2 and %3 in one pass, so the font
    // family lands in %2 and the colour in %3.
    const QString message =
        QStringLiteral("QLabel {font: %1pt \"%2\";color:rgba(%3);background-color:rgba(255,255,255,0);}");
    for (QLabel* l : {ui->label_Message1, ui->label_Message2, ui->label_Message3})
        l->setStyleSheet(message.arg(f).arg(fontFamily, QStringLiteral("0,0,0,255")));
    ui->label_Message4->setStyleSheet(message.arg(f).arg(fontFamily, QStringLiteral("255,0,0,255")));
    m_listLoginText = loginTexts;
    m_strHintMail = Text(2402);
    // Connected once only. A second connect on a repeated InitWidget would make one click emit its
    // signal twice.
    if (!m_bConnected) {
        m_bConnected = true;
        connect(ui->Btn_Close, &QPushButton::clicked, this, &Note_MailInputWidget::BtnClose);
        connect(ui->Btn_Send, &QPushButton::clicked, this, &Note_MailInputWidget::BtnEmailCertSend);
        // The widget filters its own events as well, so eventFilter sees presses on the popup's
        // background next to the field's focus changes.
        installEventFilter(this);
        ui->lineEdit_Mail->installEventFilter(this);
    }
}

// Centres the popup on the point and fills it for the kind. With ratio 1.5 and kind 0 at (800,
// 500), W is 660 and H is 390, so the corner lands at (470, 305). A kind other than 0 or 1 returns
// early and leaves layout, texts and m_nType as they were.
void Note_MailInputWidget::OptSetWidget(int kind, int centreX, int centreY, const QString& address)
{
    qDebug() << "call Note_MailInputWidget::OptSetWidget | " << kind << address;
    const double r = m_dpiRatio;
    if (kind == 0) {
        const int W = int(440 * r), H = int(260 * r);
        setGeometry(int(centreX - 220 * r), int(centreY - 130 * r), W, H);
        ui->label_backColor->setGeometry(0, 0, W, H);
        ui->label_Message1->setGeometry(R(46), R(75), int(W - 92 * r), R(22));
        ui->lineEdit_Mail->setGeometry(R(44), R(120), int(W - 88 * r), R(41));
        ui->Btn_Send->setGeometry(R(44), R(190), int(W - 88 * r), R(44));
        ui->label_Title->setText(Text(2440));
        ui->label_Message1->setText(Text(2445));
        ui->Btn_Send->setText(Text(2446));
        ui->lineEdit_Mail->setText(address);
        // In kind 0 the address is only to be confirmed, so the field is locked.
        ui->lineEdit_Mail->setEnabled(false);
        ui->label_Message2->hide();
        ui->label_Message3->hide();
        ui->label_Message4->hide();
    } else if (kind == 1) {
        const int W = int(380 * r), H = int(304 * r);
        setGeometry(int(centreX - 190 * r), int(centreY - 152 * r), W, H);
        ui->label_backColor->setGeometry(0, 0, W, H);
        // Widens each row by 24 scaled pixels. At ratio 1 labels are 380 - 92 + 24 = 312 wide and
        // the field and button 316; centring puts them at x 34 and 32.
        const int s = R(24);
        const int labelW = int(W - 92 * r + s), fieldW = int(W - 88 * r + s);
        const struct {
            QWidget* w;
            int y, h, width;
        } rows[] = {{ui->label_Message1, R(75), R(22), labelW}, {ui->label_Message2, R(97), R(22), labelW},
                    {ui->label_Message3, R(119), R(22), labelW}, {ui->label_Message4, R(141), R(22), labelW},
                    {ui->lineEdit_Mail, R(167), R(41), fieldW},  {ui->Btn_Send, R(236), R(44), fieldW}};
        for (const auto& row : rows)
            row.w->setGeometry(W / 2 - row.width / 2, row.y, row.width, row.h);
        ui->label_Title->setText(Text(2410));
        ui->label_Message1->setText(Text(2447));
        ui->label_Message2->setText(Text(2448));
        ui->label_Message3->setText(Text(2449));
        ui->label_Message4->setText(Text(2460));
        ui->Btn_Send->setText(Text(2415));
        ui->lineEdit_Mail->setText(m_strHintMail);
        ui->lineEdit_Mail->setEnabled(true);
        ui->label_Message2->show();
        ui->label_Message3->show();
        // The error line has its text ready but stays hidden until ShowFindPassErrorMsg.
        ui->label_Message4->hide();
    } else {
        return;
    }
    // Shared by both kinds, and read after setGeometry so that the title, close button and line
    // follow the new width.
    const int W = width();
    ui->label_Title->setGeometry(R(16), R(13), W / 2, R(23));
    ui->Btn_Close->resize(R(26), R(26));
    ui->Btn_Close->move(int(W - ui->Btn_Close->width() - 5 * r), R(13));
    ui->line->setGeometry(0, R(47), W, int(r));
    m_nType = kind;
}

// An earlier error disappears with every new try. Kind 1 sends nothing while the field is empty or
// still shows the hint; kind 0 sends the shown address unchecked. The kind goes along so that the
// receiver can tell the two requests apart.
void Note_MailInputWidget::BtnEmailCertSend()
{
    qDebug() << "call Note_MailInputWidget::BtnEmailCertSend() | m_nType : " << m_nType;
    ui->label_Message4->hide();
    const QString mail = ui->lineEdit_Mail->text();
    if (m_nType == 1 && (mail.isEmpty() || mail == m_strHintMail))
        return;
    emit Signal_EmailCertSend(mail, m_nType);
}

void Note_MailInputWidget::BtnClose()
{
    emit Signal_MailInputClose();
}

void Note_MailInputWidget::ShowFindPassErrorMsg()
{
    qDebug() << "call Note_MailInputWidget::ShowFindPassErrorMsg()";
    ui->label_Message4->show();
    // Focus is taken only when the popup is on screen. Selecting the whole address lets the next
    // keystroke replace it; if the hint is showing, gaining focus clears it first.
    if (isVisible()) {
        ui->lineEdit_Mail->setFocus(Qt::OtherFocusReason);
        ui->lineEdit_Mail->selectAll();
    }
}

QString Note_MailInputWidget::GetMailText() const
{
    return ui->lineEdit_Mail->text();
}

// Keeps the hint in step with focus, in kind 1 only, since kind 0 has a fixed address. Events are
// watched and not consumed: the base class result is returned.
bool Note_MailInputWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (m_nType == 1) {
        if (watched == ui->lineEdit_Mail && event->type() == QEvent::FocusIn) {
            if (ui->lineEdit_Mail->text() == m_strHintMail)
                ui->lineEdit_Mail->clear();
        } else if (watched == ui->lineEdit_Mail && event->type() == QEvent::FocusOut) {
            if (ui->lineEdit_Mail->text().isEmpty())
                ui->lineEdit_Mail->setText(m_strHintMail);
        } else if (watched == this && event->type() == QEvent::MouseButtonPress) {
            // A press on the background ends editing. The hint is restored before focus is
            // dropped, so the FocusOut that follows finds text and changes nothing.
            if (ui->lineEdit_Mail->text().isEmpty())
                ui->lineEdit_Mail->setText(m_strHintMail);
            ui->lineEdit_Mail->clearFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}
