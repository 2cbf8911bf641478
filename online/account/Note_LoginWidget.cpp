/*
 * Shows the login and sign-up forms as two tabs of one panel, checks what was typed and hands it
 * on as signals; it sends no request itself. InitWidget sets texts, styles and connections and
 * comes first, then OptSetWidget lays out one tab, and the checked state of Btn_LoginTab tells the
 * other methods which tab is up. Hints are real text inside the fields, so the focus handling, the
 * emptiness checks and the clearing all compare against HintOf. The waiting state (m_bBusy) and
 * the offer to go on without an account are kept in members, so that they outlive a change of tab.
 */
#include "online/account/Note_LoginWidget.h"
#include "ui_Note_LoginWidget.h"

#include "core/util/iUtil.h"

#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRegExpValidator>

Note_LoginWidget::Note_LoginWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_LoginWidget)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Note_LoginWidget"));
}

Note_LoginWidget::~Note_LoginWidget()
{
    delete ui;
}

// May be called again, for example with another ratio: styles and texts are set anew, while the
// busy bar and the connections are made once. The second parameter is not used. The error labels
// end up hidden until OptSetWidget shows the one for its tab.
void Note_LoginWidget::InitWidget(double dpiRatio, const QStringList&, const QStringList& loginTexts,
                                  const QString& fontFamily, int fontSize)
{
    m_dpiRatio = dpiRatio;
    m_nFontSize = fontSize;
    m_listLoginText = loginTexts;
    const int f = m_nFontSize - 3;
    const int small = m_nFontSize - 5;

    const QString lineStyle = iUtil::GetLineEditStyle(f, fontFamily, R(12));
    for (QLineEdit* e : LineEdits())
        e->setStyleSheet(lineStyle);
    ui->Btn_LoginTab->setStyleSheet(iUtil::GetTabBtnStyle(f, fontFamily, 0));
    ui->Btn_SignupTab->setStyleSheet(iUtil::GetTabBtnStyle(f, fontFamily, 1));
    // While the form waits for the service its submit button looks off.
    const QString waiting = QStringLiteral("QPushButton:disabled {background-color:rgba(214,153,161,255);}");
    ui->Btn_Login->setStyleSheet(iUtil::GetRedRoundBtnStyle(f, fontFamily) + waiting);
    ui->Btn_Signup->setStyleSheet(iUtil::GetRedRoundBtnStyle(f, fontFamily) + waiting);
    ui->textEdit_info->setStyleSheet(iUtil::GetTextEditStyle(f, fontFamily));
    ui->line_SocialL->setStyleSheet(QStringLiteral("QFrame {color:rgba(198, 198, 198, 255);}"));
    ui->line_SocialR->setStyleSheet(QStringLiteral("QFrame {color:rgba(198, 198, 198, 255);}"));
    const QString errorStyle =
        QStringLiteral("QLabel {font: %1pt \"%2\";color:rgba(255,0,0,255);background-color:rgba(255,255,255,0);}")
            .arg(small)
            .arg(fontFamily);
    ui->label_LoginError->setStyleSheet(errorStyle);
    ui->label_SignupError->setStyleSheet(errorStyle);
    ui->Btn_FindPass->setStyleSheet(QStringLiteral("QPushButton {font: %1pt \"%2\";text-align:right;color:rgba(51,51,51,255);"
                                                   "border:none;background-color:rgba(255,255,255,0);}")
                                        .arg(small)
                                        .arg(fontFamily));

    ui->Btn_Close->setStyleSheet(QStringLiteral("QPushButton {font: %1px \"%2\";color:rgba(51,51,51,255);"
                                                "border:none;background-color:rgba(255,255,255,0);}"
                                                "QPushButton:hover {color:rgba(187,0,25,255);}")
                                     .arg(R(26))
                                     .arg(fontFamily));
    ui->Btn_Offline->setStyleSheet(QStringLiteral("QPushButton {font: %1pt \"%2\";color:rgba(187,0,25,255);"
                                                  "border:1px solid rgba(187,0,25,255);border-radius:%3px;"
                                                  "background-color:rgba(255,255,255,255);}")
                                       .arg(f)
                                       .arg(fontFamily)
                                       .arg(R(5)));

    for (QLineEdit* e : {ui->lineEdit_email, ui->lineEdit_SignEmail})
        e->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // The password fields start out showing their hint, which has to be readable; eventFilter
    // switches them to dots when they get the focus.
    for (QLineEdit* e : {ui->lineEdit_password, ui->lineEdit_SignPassword, ui->lineEdit_SignPasswordConfirm})
        e->setEchoMode(QLineEdit::Normal);
    ui->Btn_LoginTab->setCheckable(true);
    ui->Btn_SignupTab->setCheckable(true);
    ui->textEdit_info->setAlignment(Qt::AlignCenter);

    ui->Btn_LoginTab->setText(Text(2400));
    ui->Btn_SignupTab->setText(Text(2401));
    m_strHintEmail = Text(2402);
    m_strHintPassword = Text(2403);
    m_strHintPasswordConfirm = Text(2404);
    m_strHintNickname = Text(2405);
    m_strHintPhone = Text(2406);
    // The hint strings must be set before this loop, since HintOf returns them. A field that
    // already holds text keeps it.
    for (QLineEdit* e : LineEdits())
        if (e->text().isEmpty())
            e->setText(HintOf(e));
    ui->Btn_Login->setText(Text(2400));
    ui->textEdit_info->setText(Text(2423));
    ui->textEdit_info->setAlignment(Qt::AlignCenter);
    ui->Btn_Signup->setText(Text(2401));
    ui->label_AccessTotal->setText(Text(2462));
    ui->label_AccessAgree->setText(Text(2422));
    ui->label_AccessMarketing->setText(Text(2463));
    ui->checkBox_LoginKeep->setText(Text(2409));
    ui->Btn_FindPass->setText(Text(2410));
    ui->label_Social->setText(Text(2408));
    ui->Btn_Close->setText(QString(QChar(0x00D7)));
    ui->Btn_Close->setToolTip(Text(2417));
    ui->Btn_Offline->setText(Text(2412));

    // Consent is the user's to give: the terms and the news by e-mail start
    // unticked, and the news box is shown with the terms.
    ui->checkBox_AccessTotal->setChecked(false);
    ui->checkBox_AccessAgree->setChecked(false);
    ui->checkBox_AccessMarketing->setChecked(false);
    ui->label_AccessMarketing->setWordWrap(true);
    // Created on the first call only. A range of 0 to 0 makes QProgressBar show an endless busy
    // animation instead of a percentage.
    if (!m_busyBar) {
        m_busyBar = new QProgressBar(this);
        m_busyBar->setObjectName(QStringLiteral("progress_Busy"));
        m_busyBar->setRange(0, 0);
        m_busyBar->setTextVisible(false);
        m_busyBar->hide();
    }
    m_busyBar->setStyleSheet(
        QStringLiteral("QProgressBar {border:none;background-color:rgba(230,230,230,255);}"
                       "QProgressBar::chunk {background-color:rgba(187,0,25,255);}"));

    // Needs the texts in place, because the rows carry the tooltips.
    SetButtonDatas();
    ui->label_LoginError->hide();
    ui->label_SignupError->hide();

    // A second round of connects would emit each request signal twice for one click.
    if (!m_bConnected) {
        m_bConnected = true;
        using W = Note_LoginWidget;
        connect(ui->Btn_Login, &QPushButton::clicked, this, &W::OptLogin);
        connect(ui->Btn_Signup, &QPushButton::clicked, this, &W::OptSignup);
        connect(ui->Btn_LoginTab, &QPushButton::clicked, this, &W::OptLoginTab);
        connect(ui->Btn_SignupTab, &QPushButton::clicked, this, &W::OptSignupTab);
        connect(ui->Btn_FindPass, &QPushButton::clicked, this, &W::OptFindPass);
        connect(ui->Btn_Naver, &QPushButton::clicked, this, &W::OptSocialNaver);
        connect(ui->Btn_Kakao, &QPushButton::clicked, this, &W::OptSocialKakao);
        connect(ui->Btn_Facebook, &QPushButton::clicked, this, &W::OptSocialFacebook);
        connect(ui->Btn_Google, &QPushButton::clicked, this, &W::OptSocialGoogle);
        // clicked, unlike toggled, is not emitted by setChecked, so the resets in InitWidget and
        // ClearFields do not run the slot.
        connect(ui->checkBox_AccessTotal, &QCheckBox::clicked, this, &W::OptSignupCheckTotal);
        connect(ui->Btn_Close, &QPushButton::clicked, this, &W::OptClose);
        // Going on without an account and closing the form emit the same signal; the receiver is
        // not told which button was pressed.
        connect(ui->Btn_Offline, &QPushButton::clicked, this, &W::OptClose);
        // The panel filters its own events too, which is how eventFilter gets to see a press on
        // the background.
        installEventFilter(this);
        for (QLineEdit* e : LineEdits())
            e->installEventFilter(this);
        // The validator limits typing to digits, but setText is not held back by it, so the hint
        // can still be put into the field.
        ui->lineEdit_SignPhone->setValidator(
            new QRegExpValidator(QRegExp(QStringLiteral("[0-9]*"), Qt::CaseSensitive, QRegExp::RegExp), this));
    }
}

// The one list of input fields: styling, hints, clearing and the event filter all loop over it. A
// new field has to be added here and in HintOf, and in IsPasswordField if it is to be masked.
QVector<QLineEdit*> Note_LoginWidget::LineEdits() const
{
    return {ui->lineEdit_email,        ui->lineEdit_password,     ui->lineEdit_SignEmail,
            ui->lineEdit_SignPassword, ui->lineEdit_SignPasswordConfirm, ui->lineEdit_SignNickname,
            ui->lineEdit_SignPhone};
}

// Matches by widget, and the login and sign-up fields for e-mail and password share a hint. A
// widget that is none of the fields gets an empty string.
QString Note_LoginWidget::HintOf(const QLineEdit* e) const
{
    if (e == ui->lineEdit_email || e == ui->lineEdit_SignEmail)
        return m_strHintEmail;
    if (e == ui->lineEdit_password || e == ui->lineEdit_SignPassword)
        return m_strHintPassword;
    if (e == ui->lineEdit_SignPasswordConfirm)
        return m_strHintPasswordConfirm;
    if (e == ui->lineEdit_SignNickname)
        return m_strHintNickname;
    if (e == ui->lineEdit_SignPhone)
        return m_strHintPhone;
    return QString();
}

bool Note_LoginWidget::IsPasswordField(const QLineEdit* e) const
{
    return e == ui->lineEdit_password || e == ui->lineEdit_SignPassword || e == ui->lineEdit_SignPasswordConfirm;
}

// A field showing its hint counts as empty, and so does one where the user typed exactly the
// hint's words.
bool Note_LoginWidget::FieldEmpty(const QLineEdit* e) const
{
    return e->text().isEmpty() || e->text() == HintOf(e);
}

// Rebuilds the rows from nothing, so a repeated InitWidget neither doubles them nor keeps old
// tooltips. The rows must exist before the SetBtnStyle calls below, which look them up by key.
void Note_LoginWidget::SetButtonDatas()
{
    m_btnDatas.clear();
    const struct {
        const char* key;
        int tip;
    } rows[] = {{"Naver", 2429}, {"Kakao", 2430}, {"Facebook", 2431}, {"Google", 2432}};
    for (const auto& r : rows) {
        const QString base = QLatin1String(r.key);
        m_btnDatas.append({base, QStringLiteral("Login"), base + '1', base + '2', base + '3', QString(), Text(r.tip),
                           base});
    }
    SetBtnStyle(ui->Btn_Naver, QStringLiteral("Naver"));
    SetBtnStyle(ui->Btn_Kakao, QStringLiteral("Kakao"));
    SetBtnStyle(ui->Btn_Facebook, QStringLiteral("Facebook"));
    SetBtnStyle(ui->Btn_Google, QStringLiteral("Google"));
}

// Builds one rule per button state from the row with this key. An unknown key gives an empty style
// and an empty toolTip, so the button is left without images.
QString Note_LoginWidget::GetBtnStyleSheet(const QString& key, QString& toolTip) const
{
    for (const SocialRow& r : m_btnDatas) {
        if (r.key != key)
            continue;
        const QString t = QStringLiteral("QPushButton%1 {border-image: url(:/%2/%3);}");
        toolTip = r.toolTip;
        // The plain rule comes first and pressed follows hover: a pressed button is usually
        // hovered as well, and between equally specific rules the later one wins. The checked
        // state reuses the pressed image.
        return t.arg(QString(), r.folder, r.normal) + t.arg(QStringLiteral(":hover"), r.folder, r.hover) +
               t.arg(QStringLiteral(":pressed"), r.folder, r.pressed) +
               t.arg(QStringLiteral(":checked"), r.folder, r.pressed) +
               t.arg(QStringLiteral(":disabled"), r.folder, r.disabled);
    }
    toolTip.clear();
    return QString();
}

void Note_LoginWidget::SetBtnStyle(QPushButton* button, const QString& key)
{
    QString tip;
    button->setStyleSheet(GetBtnStyleSheet(key, tip));
    // With no tooltip found, the one the button already has stays.
    if (!tip.isEmpty())
        button->setToolTip(tip);
    button->setCursor(Qt::ArrowCursor);
}

// Lays out the whole panel for tab 0 (login) or 1 (sign-up); another value changes nothing.
// Geometry is computed top to bottom, each row from the one above, so moving one row shifts those
// below it. Visibility is settled after that, and the busy bar is placed near the end.
void Note_LoginWidget::OptSetWidget(int tab, int centreX, int centreY)
{
    if (tab != 0 && tab != 1)
        return;
    const bool login = tab == 0;
    // The tab state is set before anything else because PlaceBusyBar, called further down, reads
    // it to choose the submit button, as SetBusy and OfferWithoutAccount do later.
    ui->Btn_LoginTab->setChecked(login);
    ui->Btn_SignupTab->setChecked(!login);
    ui->label_logo->hide();

    const int W = R(400);
    // The sign-up tab has the news-by-e-mail row under the terms.
    const int H = login ? R(686) : R(778) + R(40);
    // A sign-up call with centre 0,0 means "keep the position": only the size changes. Otherwise
    // the panel is centred on the point; with R(n) equal to n, a login form centred on 960,540 is
    // 400 by 686 and starts at 760,197.
    if (!login && centreX == 0 && centreY == 0)
        resize(W, H);
    else
        setGeometry(centreX - W / 2, centreY - H / 2, W, H);

    ui->label_backColor->setText(QString());
    ui->label_backColor->setGeometry(0, 0, W, H);
    ui->label_backColor->setStyleSheet(QStringLiteral(
        "QLabel {background-color: rgb(255, 255, 255);border-radius: 0;border-width: 1px;border-color: black;}"));
    ui->label_logo->setText(QString());
    ui->label_logo->setGeometry(W / 2 - R(317) / 2, R(33), R(317), R(57));
    const QPixmap logo = iUtil::GetSvgPixmap(QStringLiteral(":/Login/login_logo"), QSize(R(317), R(57)),
                                             QPoint(0, 0), QSize(R(317), R(57)));
    ui->label_logo->setPixmap(logo);
    ui->label_logo->resize(R(317), R(57));
    ui->label_logo->show();

    ui->Btn_Close->setGeometry(W - R(10) - R(32), R(10), R(32), R(32));
    ui->Btn_Close->show();
    ui->Btn_Close->raise();

    // The height of the logo plus its margin above and the same margin below.
    const int tabY = R(57) + 2 * R(33);
    ui->Btn_LoginTab->setGeometry(0, tabY, W / 2, R(45));
    ui->Btn_SignupTab->setGeometry(W / 2, tabY, W / 2, R(45));
    // Last pixel row inside the widget, as QRect::bottom counts it, so a widget at y 123 with
    // height 45 gives 167.
    auto bottom = [](QWidget* w) { return w->y() + w->height() - 1; };
    const int cx = W / 2 - R(310) / 2;
    // Leaves 44 design pixels on either side, matching the label's left edge.
    const int errW = int(W - 88 * m_dpiRatio);
    QWidget* socialTop = nullptr;
    if (login) {
        ui->lineEdit_email->setGeometry(cx, bottom(ui->Btn_LoginTab) + R(43), R(310), R(39));
        ui->lineEdit_password->setGeometry(cx, ui->lineEdit_email->y() + R(39) + R(11), R(310), R(39));
        // Wider than the design's 120: the box's own text needs it in our fonts.
        ui->checkBox_LoginKeep->setGeometry(cx, bottom(ui->lineEdit_password) + R(13), R(140), R(16));
        // The link takes the rest of the row, up to the fields' right edge: its
        // text reads right-aligned there at every scale and in every relayout.
        const int findX = cx + R(140) + R(10);
        // The width is what remains up to the fields' right edge. With R(n) equal to n, cx is 45,
        // the link starts at 195 and is 160 wide, ending at 355 like the fields.
        ui->Btn_FindPass->setGeometry(findX, ui->checkBox_LoginKeep->y(), cx + R(310) - findX, R(16));
        ui->label_LoginError->setGeometry(R(44), bottom(ui->checkBox_LoginKeep) + R(11), errW, R(16));
        ui->Btn_Login->setGeometry(cx, bottom(ui->checkBox_LoginKeep) + R(40), R(310), R(45));
        ui->textEdit_info->setGeometry(R(70), bottom(ui->Btn_Login) + R(25), R(310), R(40));
        // Takes the same row as textEdit_info, so the two must not be visible together; whoever
        // shows one hides the other.
        ui->Btn_Offline->setGeometry(cx, ui->textEdit_info->y(), R(310), R(40));
        // The info text serves as the anchor even when it is hidden for the offer: its geometry
        // stays valid and the button in its place has the same height, so the social buttons do
        // not move.
        socialTop = ui->textEdit_info;
    } else {
        ui->lineEdit_SignEmail->setGeometry(cx, bottom(ui->Btn_SignupTab) + R(43), R(310), R(39));
        ui->lineEdit_SignPassword->setGeometry(cx, bottom(ui->lineEdit_SignEmail) + R(11), R(310), R(39));
        ui->lineEdit_SignPasswordConfirm->setGeometry(cx, bottom(ui->lineEdit_SignPassword) + R(11), R(310), R(39));
        ui->lineEdit_SignNickname->setGeometry(cx, bottom(ui->lineEdit_SignPasswordConfirm) + R(11), R(310), R(39));
        ui->label_SignupError->setGeometry(R(44), int(bottom(ui->lineEdit_SignNickname) + 10 * m_dpiRatio), errW,
                                           R(16));
        ui->Btn_Signup->setGeometry(cx, bottom(ui->lineEdit_SignNickname) + R(36), R(310), R(45));
        // The agree box and the label carrying its text share a row; the label starts 20 design
        // pixels further right, which leaves room for the tick box.
        ui->checkBox_AccessAgree->setGeometry(R(48), bottom(ui->Btn_Signup) + R(25), int(W - 96 * m_dpiRatio), R(44));
        ui->label_AccessAgree->setGeometry(R(68), ui->checkBox_AccessAgree->y(), int(W - 116 * m_dpiRatio), R(44));
        ui->checkBox_AccessMarketing->setGeometry(R(48), bottom(ui->label_AccessAgree) + 1 + R(8),
                                                  int(W - 96 * m_dpiRatio), R(30));
        ui->label_AccessMarketing->setGeometry(R(68), ui->checkBox_AccessMarketing->y(),
                                               int(W - 116 * m_dpiRatio), R(30));
        socialTop = ui->label_AccessMarketing;
    }
    ui->label_Social->hide();
    ui->line_SocialL->hide();
    ui->line_SocialR->hide();

    // Each button starts R(12) below the last row of the one before. With R(n) equal to n, the
    // login tab's info text ends at 474 and the buttons start at 486, 547 and 608.
    int y = bottom(socialTop) + R(12);
    const QSize iconSize(R(310), R(50));
    const struct {
        QPushButton* button;
        const char* icon;
    } social[] = {{ui->Btn_Kakao, ":/Login/login_kakao_btn"},
                  {ui->Btn_Naver, ":/Login/login_naver_btn"},
                  {ui->Btn_Google, ":/Login/login_google_btn"}};
    for (const auto& s : social) {
        s.button->setGeometry(cx, y, iconSize.width(), iconSize.height());
        const QPixmap pm = iUtil::GetSvgPixmap(QLatin1String(s.icon), iconSize, QPoint(0, 0), iconSize);
        s.button->setIcon(QIcon(pm));
        s.button->setIconSize(pm.size());
        y = bottom(s.button) + R(12);
    }

    // The widgets that belong to one tab only. A control missing from both lists keeps whatever
    // visibility it had on the other tab, unless it is handled separately below.
    const QList<QWidget*> loginControls = {ui->lineEdit_email, ui->lineEdit_password, ui->checkBox_LoginKeep,
                                           ui->Btn_FindPass,   ui->Btn_Login,         ui->textEdit_info};
    const QList<QWidget*> signupControls = {ui->lineEdit_SignEmail,
                                            ui->lineEdit_SignPassword,
                                            ui->lineEdit_SignPasswordConfirm,
                                            ui->lineEdit_SignNickname,
                                            ui->checkBox_AccessAgree,
                                            ui->label_AccessAgree,
                                            ui->Btn_Signup,
                                            ui->checkBox_AccessMarketing,
                                            ui->label_AccessMarketing};
    for (QWidget* w : loginControls)
        w->setVisible(login);
    for (QWidget* w : signupControls)
        w->setVisible(!login);
    ui->lineEdit_SignPhone->hide();
    // The offer belongs to the login tab. This has to follow the loops above, which have just made
    // textEdit_info visible again.
    const bool offline = login && OffersWithoutAccount();
    ui->Btn_Offline->setVisible(offline);
    if (offline)
        ui->textEdit_info->hide();
    // The login label gets back the stored reason, so the offer's explanation survives a switch of
    // tabs; other login errors are dropped. The sign-up label starts empty.
    if (login) {
        ui->label_LoginError->setText(m_strOfflineReason);
        ui->label_LoginError->show();
        ui->label_SignupError->hide();
    } else {
        ui->label_SignupError->clear();
        ui->label_SignupError->show();
        ui->label_LoginError->hide();
    }
    for (QWidget* w :
         {static_cast<QWidget*>(ui->Btn_Facebook), static_cast<QWidget*>(ui->checkBox_AccessTotal),
          static_cast<QWidget*>(ui->label_AccessTotal)})
        w->hide();
    // Runs once the submit buttons have their new geometry, since the bar is placed from it.
    PlaceBusyBar();
    ui->Btn_Kakao->show();
    ui->Btn_Naver->show();
    ui->Btn_Google->show();
}

void Note_LoginWidget::SetLoginErrorMsg(const QString& text)
{
    ui->label_LoginError->setText(text);
}

// The message lasts until the next sign-up press that passes the checks, ClearFields, or a
// relayout to the sign-up tab.
void Note_LoginWidget::SetSignupErrorMsg(const QString& text)
{
    ui->label_SignupError->setText(text);
}

// Returns the raw field text, which is the hint when nothing has been typed.
QString Note_LoginWidget::GetLoginEmail() const
{
    return ui->lineEdit_email->text();
}

// Keeps the reason and the offer in members, so that one made while the sign-up tab is up appears
// once OptSetWidget shows the login tab. It stays until the next login attempt that passes its
// checks.
void Note_LoginWidget::OfferWithoutAccount(const QString& reason)
{
    m_strOfflineReason = reason;
    m_bOfferWithoutAccount = true;
    ui->label_LoginError->setText(reason);
    const bool loginTab = ui->Btn_LoginTab->isChecked();
    ui->Btn_Offline->setVisible(loginTab);
    if (loginTab)
        ui->textEdit_info->hide();
}

// Puts both tabs back to their untouched state, for example so that one user's entries are not
// left for the next. Empties no field outright: each gets its hint, which FieldEmpty treats as
// empty.
void Note_LoginWidget::ClearFields()
{
    for (QLineEdit* e : LineEdits()) {
        // Focus goes first. A field that kept it would hold the hint as ordinary text, and typing
        // would add to the hint.
        e->clearFocus();
        // setText also drops the undo history, so nothing typed comes back.
        e->setText(HintOf(e));
        // Losing the focus does not unmask a field that held a password, so the hint would
        // otherwise show as dots.
        if (IsPasswordField(e))
            e->setEchoMode(QLineEdit::Normal);
    }
    for (QCheckBox* box : {ui->checkBox_LoginKeep, ui->checkBox_AccessTotal, ui->checkBox_AccessAgree,
                           ui->checkBox_AccessMarketing})
        box->setChecked(false);
    ui->label_SignupError->clear();
    // The no-service offer is about the service, not the account: it stays.
    ui->label_LoginError->setText(m_strOfflineReason);
}

// Switches the form into or out of waiting. A call that does not change the state returns at once,
// so a new text given while already busy is not shown.
void Note_LoginWidget::SetBusy(bool busy, const QString& text)
{
    if (busy == m_bBusy)
        return;
    m_bBusy = busy;
    m_strBusyText = busy ? text : QString();
    // Covers both tabs and the tab buttons, so the form stays on the tab it was sent from.
    // Btn_Close is left out: the form can still be closed during the wait.
    for (QWidget* w : {static_cast<QWidget*>(ui->Btn_Login), static_cast<QWidget*>(ui->Btn_Signup),
                       static_cast<QWidget*>(ui->Btn_LoginTab), static_cast<QWidget*>(ui->Btn_SignupTab),
                       static_cast<QWidget*>(ui->Btn_FindPass), static_cast<QWidget*>(ui->Btn_Offline),
                       static_cast<QWidget*>(ui->Btn_Naver), static_cast<QWidget*>(ui->Btn_Kakao),
                       static_cast<QWidget*>(ui->Btn_Google), static_cast<QWidget*>(ui->Btn_Facebook)})
        w->setEnabled(!busy);
    // The waiting text goes on the visible tab's button; the other button, and both of them when
    // the wait ends, carry their normal captions.
    const bool loginTab = ui->Btn_LoginTab->isChecked();
    ui->Btn_Login->setText(busy && loginTab ? text : Text(2400));
    ui->Btn_Signup->setText(busy && !loginTab ? text : Text(2401));
    PlaceBusyBar();
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// Puts the bar just under the submit button of the current tab and shows it while m_bBusy is set.
// Called after either of these changes: the layout or the waiting state.
void Note_LoginWidget::PlaceBusyBar()
{
    if (!m_busyBar)
        return;
    QPushButton* submit = ui->Btn_LoginTab->isChecked() ? ui->Btn_Login : ui->Btn_Signup;
    // At small ratios the bar is still at least 3 pixels high.
    m_busyBar->setGeometry(submit->x(), submit->y() + submit->height() + R(6), submit->width(),
                           qMax(3, R(4)));
    m_busyBar->setVisible(m_bBusy);
    m_busyBar->raise();
}

void Note_LoginWidget::OptClose()
{
    emit Signal_LoginClose();
}

namespace
{

// Characters outside Latin-1 would reach the service as "?".
bool latin1Only(const QString& text)
{
    // Works on UTF-16 units: 0xE9 passes, 0xD55C does not, and a character outside the basic plane
    // fails because both its surrogates lie above 0xFF.
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// The form joins its fields with ";", so a field of its own cannot hold one.
constexpr int kNoSemicolonText = 2464;

bool hasSemicolon(const QString& text)
{
    return text.contains(QLatin1Char(';'));
}

} // namespace

// Checks the fields in order and shows the first error found; a press that fails leaves an
// existing offer's button in place. A press that passes emits the joined fields with type 0, the
// form login.
void Note_LoginWidget::OptLogin()
{
    // One press, one request: the answer to the first is awaited.
    if (m_bBusy)
        return;
    const QString email = ui->lineEdit_email->text();
    const QString password = ui->lineEdit_password->text();
    int error = 0;
    // An untouched field fails here when its hint has no "@", and so does an emptied one; the next
    // check catches a hint that does contain an "@".
    if (!email.contains(QLatin1Char('@')) || hasSemicolon(email))
        error = 2420;
    else if (FieldEmpty(ui->lineEdit_email))
        error = 2419;
    else if (FieldEmpty(ui->lineEdit_password))
        error = 2425;
    else if (password.size() < 6 || password.size() > 25 || !latin1Only(password))
        error = 2424;
    else if (hasSemicolon(password))
        error = kNoSemicolonText;
    if (error) {
        ui->label_LoginError->setText(Text(error));
        return;
    }
    ui->label_LoginError->clear();
    // The reply decides whether the offer comes back.
    m_strOfflineReason.clear();
    m_bOfferWithoutAccount = false;
    ui->Btn_Offline->hide();
    ui->textEdit_info->show();
    emit Signal_OptLogin(QStringLiteral("%1;%2;%3")
                             .arg(email, password,
                                  ui->checkBox_LoginKeep->isChecked() ? QStringLiteral("1") : QStringLiteral("0")),
                         0);
}

// Follows the same scheme as OptLogin, with the confirmation, the nickname and the terms added.
// The phone field is neither checked nor sent.
void Note_LoginWidget::OptSignup()
{
    if (m_bBusy)
        return;
    const QString email = ui->lineEdit_SignEmail->text();
    const QString password = ui->lineEdit_SignPassword->text();
    const QString confirm = ui->lineEdit_SignPasswordConfirm->text();
    const QString nick = ui->lineEdit_SignNickname->text();
    const QString marketing = ui->checkBox_AccessMarketing->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    int error = 0;
    // The confirmation needs no semicolon check of its own: it must equal the password, which has
    // already passed one.
    if (!email.contains(QLatin1Char('@')) || hasSemicolon(email))
        error = 2420;
    else if (FieldEmpty(ui->lineEdit_SignEmail))
        error = 2419;
    else if (FieldEmpty(ui->lineEdit_SignPassword))
        error = 2425;
    else if (password.size() < 6 || password.size() > 25 || !latin1Only(password))
        error = 2424;
    else if (hasSemicolon(password))
        error = kNoSemicolonText;
    else if (FieldEmpty(ui->lineEdit_SignPasswordConfirm) || confirm != password)
        error = 2426;
    else if (FieldEmpty(ui->lineEdit_SignNickname))
        error = 2444;
    else if (hasSemicolon(nick))
        error = kNoSemicolonText;
    else if (!ui->checkBox_AccessAgree->isChecked())
        error = 2428;
    // The news box is absent from the checks above because it is optional; its answer is only
    // passed on as 1 or 0.
    if (error) {
        ui->label_SignupError->setText(Text(error));
        return;
    }
    ui->label_SignupError->clear();
    emit Signal_OptSignup(QStringLiteral("%1;%2;%3;%4;%5").arg(email, password, confirm, nick, marketing));
}

// Only asks for the change; the layout follows when OptSetWidget is called. The click itself has
// already toggled the checkable button, and OptSetWidget puts both tab buttons right again.
void Note_LoginWidget::OptLoginTab()
{
    emit Signal_OptTabSelect(0);
}

void Note_LoginWidget::OptSignupTab()
{
    emit Signal_OptTabSelect(1);
}

void Note_LoginWidget::OptFindPass()
{
    emit Signal_OptFindPass();
}

// The number is how the receiver tells the services apart: 0 Naver, 1 Kakao, 2 Facebook, 3 Google.
// It does not follow the order of the buttons on the panel.
void Note_LoginWidget::OptSocialNaver()
{
    emit Signal_SocialLogin(0);
}

void Note_LoginWidget::OptSocialKakao()
{
    emit Signal_SocialLogin(1);
}

void Note_LoginWidget::OptSocialFacebook()
{
    emit Signal_SocialLogin(2);
}

void Note_LoginWidget::OptSocialGoogle()
{
    emit Signal_SocialLogin(3);
}

// Passes both ticking and unticking on to the two consent boxes. It runs on a user's click only,
// and OptSetWidget keeps the box that triggers it hidden.
void Note_LoginWidget::OptSignupCheckTotal(bool checked)
{
    ui->checkBox_AccessAgree->setChecked(checked);
    ui->checkBox_AccessMarketing->setChecked(checked);
}

// Makes the hints behave like placeholders: they go when a field gets the focus and come back when
// it is left empty. It only reacts and does not consume the event, so the fields still handle
// focus and keys themselves.
bool Note_LoginWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && LineEdits().contains(edit)) {
        if (event->type() == QEvent::FocusIn) {
            if (edit->text() == HintOf(edit))
                edit->clear();
            // Set on every focus, not just when a hint was removed; a field left with a password
            // in it stays masked.
            if (IsPasswordField(edit))
                edit->setEchoMode(QLineEdit::Password);
        } else if (event->type() == QEvent::FocusOut) {
            if (edit->text().isEmpty()) {
                edit->setText(HintOf(edit));
                if (IsPasswordField(edit))
                    edit->setEchoMode(QLineEdit::Normal);
            }
        }
    } else if (watched == this && event->type() == QEvent::MouseButtonPress) {
        // A press on the panel itself takes the focus from the fields. The hint is written before
        // clearFocus, so the focus-out branch finds the field filled and does nothing; the echo
        // mode therefore has to be reset here.
        for (QLineEdit* e : LineEdits()) {
            if (e->text().isEmpty()) {
                e->setText(HintOf(e));
                if (IsPasswordField(e))
                    e->setEchoMode(QLineEdit::Normal);
            }
            e->clearFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Note_LoginWidget::keyPressEvent(QKeyEvent* event)
{
    // Plain Escape closes the form like the close button, also while an answer is awaited; with a
    // modifier held it goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit Signal_LoginClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Note_LoginWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        qDebug() << "Mouse Right Button!";
    // Accepting the press keeps it from being passed on to the parent widget beneath the form.
    event->accept();
}
