/*
 * Fills the side panel with logo, version, website and an account section, and turns its buttons
 * into signals. SetUserGrade only stores name and grade; InitWidget reads them and decides which
 * account controls appear, so it has to run again after a change of grade. InitWidget also takes
 * the panel's current size, which must be set beforehand. From then on the panel filters its own
 * events and refits the scroll area at each resize.
 */
#include "online/info/Note_InfoWidget.h"
#include "ui_Note_InfoWidget.h"

#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"

#include <QDebug>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScroller>

Note_InfoWidget::Note_InfoWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_InfoWidget)
{
    ui->setupUi(this);
}

Note_InfoWidget::~Note_InfoWidget()
{
    delete ui;
}

// Safe to repeat in the sense that connections do not pile up: the delete button is disconnected
// first and the others are guarded by m_bConnected. The version text is not touched here;
// SetVersionText supplies it.
void Note_InfoWidget::InitWidget(double r, const QStringList& configTexts, const QStringList& loginTexts,
                                 const QString& f, int s)
{
    // Config keys go through indexOf to find their place in the list, while login keys are counted
    // from 2400, so 2433 is entry 33. A missing entry gives an empty string in both.
    auto config = [&configTexts](int key) { return configTexts.value(LanguageTexts::indexOf(LangGroup::Config, key)); };
    auto login = [&loginTexts](int key) { return loginTexts.value(key - 2400); };
    auto rect = [](double x, double y, double w, double h) { return QRect(int(x), int(y), int(w), int(h)); };
    // Space kept free at the right of the scrolling contents; the resize branch of eventFilter
    // raises it to at least 2.
    m_dScrollMargin = 3 * r;
    const int W = width(), H = height();
    const double w = W - 28 * r;

    ui->label_backColor->setText(QString());
    ui->label_backColor->setGeometry(0, 0, W, H);
    ui->label_backColor->setStyleSheet(iUtil::GetFrameLabelStyle());
    ui->Frame_Logo->hide();
    ui->Frame_Logo->setGeometry(rect(20 * r, 10 * r, 165 * r, 54 * r));
    ui->Btn_MenuClose->setGeometry(rect(10 * r, 20 * r + 54 * r, 40 * r, 32 * r));
    ui->label_Menu->setGeometry(rect(14 * r, 25 * r, w, 32 * r));
    ui->info_frame->setGeometry(rect(W / 2 - 176 * r * 0.5, 60 * r, 168 * r, 47 * r));
    ui->info_verson->setGeometry(rect(0, 134 * r, W, 22 * r));
    ui->info_website->setGeometry(rect(W / 2 - 140 * r * 0.5, 156 * r, w, 44 * r));
    ui->label_Menu->setStyleSheet(iUtil::GetBoldLabelStyle(s + 3, f));
    ui->info_verson->setStyleSheet(QStringLiteral("QLabel {font: %1pt \"%2\";qproperty-alignment: AlignCenter;"
                                                  "color:rgba(119,119,119,255);background-color:rgba(255,255,255,0);}")
                                       .arg(s - 3)
                                       .arg(f));
    ui->info_website->setStyleSheet(
        QStringLiteral("QLabel {font: %1pt \"%2\";qproperty-alignment: 'AlignLeft | AlignTop';qproperty-wordWrap: true;"
                       "color:rgba(119,119,119,255);background-color:rgba(255,255,255,0);}")
            .arg(s - 3)
            .arg(f));
    ui->Frame_Logo->setStyleSheet(QStringLiteral("border-image: url(:/Logo/LogoMenu);"));
    ui->info_frame->setStyleSheet(QStringLiteral("border-image: url(:/Logo/LogoMenu);"));
    ui->Btn_MenuClose->setStyleSheet(QStringLiteral("QPushButton {border-image: url(:/MainMenu/Back);}"
                                                    "QPushButton:pressed {border-image: url(:/MainMenu/Back);}"));
    // The label opens a clicked link itself, so no slot is needed for it.
    ui->info_website->setOpenExternalLinks(true);
    // Only https addresses become links.
    const QString home = config(381);
    if (home.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        ui->info_website->setText(QStringLiteral("<a href=\"%1/\">%2</a>").arg(home.toHtmlEscaped(), home.toHtmlEscaped()));
    else
        ui->info_website->setText(home.toHtmlEscaped());
    // Both branches hold escaped text, so it must be read as rich text; shown as plain text, an
    // ampersand would appear as its escape code.
    ui->info_website->setTextFormat(Qt::RichText);
    ui->info_website->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                              Qt::LinksAccessibleByKeyboard);

    const QString gray = iUtil::GetGrayLabelStyle(s - 3, f);
    ui->info_user->setStyleSheet(gray);
    ui->info_status->setStyleSheet(iUtil::GetGrayLabelStyle(s - 2, f));
    ui->textEdit_info->setStyleSheet(iUtil::GetTextEditStyle(s - 2, f));
    const QString outline = iUtil::GetOutlineBtnStyle(s - 3, f);
    for (QPushButton* b : {ui->Btn_Login, ui->Btn_Signup, ui->Btn_Logout})
        b->setStyleSheet(outline);
    const QList<QWidget*> account = {ui->info_user, ui->info_status, ui->textEdit_info,
                                     ui->Btn_Login, ui->Btn_Signup,  ui->Btn_Logout};
    // All account controls are hidden first, and each branch shows its own set. A repeated call
    // after login or logout therefore leaves nothing of the former state on screen.
    for (QWidget* c : account)
        c->hide();
    // Grade 2 is the logged-in view with name, status and logout. Otherwise the login hint and the
    // two buttons for login and sign-up take its place.
    if (m_nGradeShowUI == 2) {
        ui->info_user->setGeometry(rect(14 * r, 243 * r, w, 20 * r));
        ui->info_user->setText(login(2433).arg(m_strUserName));
        ui->info_status->setGeometry(rect(14 * r, 270 * r, w, 20 * r));
        ui->info_status->setText(login(2435));
        ui->Btn_Logout->setGeometry(rect(14 * r, 311 * r, w, 44 * r));
        ui->Btn_Logout->setText(login(2407));
        // The casts give the list one element type; labels and buttons would not agree on one by
        // themselves.
        for (QWidget* c : {static_cast<QWidget*>(ui->info_user), static_cast<QWidget*>(ui->info_status),
                           static_cast<QWidget*>(ui->Btn_Logout)})
            c->show();
    } else {
        ui->info_status->setGeometry(rect(14 * r, 243 * r, w, 20 * r));
        ui->info_status->setText(login(2434));
        ui->textEdit_info->setGeometry(rect(14 * r, 270 * r, w, 50 * r));
        ui->textEdit_info->setText(login(2423));
        ui->Btn_Login->setGeometry(rect(14 * r, 341 * r, w, 44 * r));
        ui->Btn_Login->setText(login(2400));
        ui->Btn_Signup->setGeometry(rect(14 * r, 397 * r, w, 44 * r));
        ui->Btn_Signup->setText(login(2401));
        for (QWidget* c : {static_cast<QWidget*>(ui->info_status), static_cast<QWidget*>(ui->textEdit_info),
                           static_cast<QWidget*>(ui->Btn_Login), static_cast<QWidget*>(ui->Btn_Signup)})
            c->show();
    }
    ui->label_MasterMode->setGeometry(rect(W / 2 - 100 * r * 0.5, 435 * r, 100 * r, 30 * r));
    ui->label_MasterMode->setText(QString());
    ui->label_MasterMode->setStyleSheet(
        QStringLiteral("QLabel {background-color: rgba(210, 210, 210, 0);border-width: 1px;border-color: black;}"));
    // Lets eventFilter catch double clicks on this label. Installing the same filter again does
    // not add a second one.
    ui->label_MasterMode->installEventFilter(this);

    // Removing the old connection first keeps one click at one signal, however often InitWidget
    // runs.
    disconnect(ui->Btn_DeleteAccount, &QPushButton::clicked, this, &Note_InfoWidget::Slot_DeleteAccount);
    connect(ui->Btn_DeleteAccount, &QPushButton::clicked, this, &Note_InfoWidget::Slot_DeleteAccount);
    ui->Btn_DeleteAccount->setStyleSheet(
        QStringLiteral("QPushButton {font: %1pt \"%2\"; background:transparent;color: rgb(128,128,128);text-align:right;}")
            .arg(s - 2)
            .arg(f));
    ui->Btn_DeleteAccount->setText(login(2461));
    // Placed from the label's y, so the label needs its geometry first. At ratio 1 that is 435 -
    // 30 = 405, with the button ending where the label begins.
    ui->Btn_DeleteAccount->setGeometry(rect(W / 2, ui->label_MasterMode->y() - 30 * r, 100 * r, 30 * r));
    // Deleting needs an account: the button shows only while logged in.
    ui->Btn_DeleteAccount->setVisible(m_nGradeShowUI == 2);
    ui->Btn_EmailCert->hide();
    // These brands show no website line.
    if (brand::is(brand::Code::Moranti) || brand::is(brand::Code::Norda) || brand::is(brand::Code::Merid))
        ui->info_website->hide();
    installEventFilter(this);
    ui->label_Menu->setText(config(323));
    // Lets the contents be scrolled by dragging with the left mouse button as well.
    QScroller::grabGesture(ui->Scroll_Area->viewport(), QScroller::LeftMouseButtonGesture);
    ui->Scroll_Area->setMinimumWidth(W);
    ui->Scroll_Area->setStyleSheet(
        QStringLiteral("QScrollArea {background: transparent;border-top: 0px solid rgba(130,135,144,255);}"));
    ui->scrollAreaWidgetContents->setStyleSheet(QStringLiteral(".QWidget { background: transparent; }"));
    ui->Frame_Logo->hide();
    ui->Btn_MenuClose->hide();
    // Has to be stored before the eventFilter call at the end, which computes the scroll area from
    // it.
    m_dpiRatio = r;
    if (!m_bConnected) {
        m_bConnected = true;
        connect(ui->Btn_MenuClose, &QPushButton::clicked, this, &Note_InfoWidget::BtnMenuClose);
        connect(ui->Btn_Login, &QPushButton::clicked, this, &Note_InfoWidget::BtnLogin);
        connect(ui->Btn_Logout, &QPushButton::clicked, this, &Note_InfoWidget::BtnLogout);
        connect(ui->Btn_Signup, &QPushButton::clicked, this, &Note_InfoWidget::BtnSignup);
    }
    // The scrolling contents follow the panel's size now as at every resize.
    QResizeEvent resize(size(), size());
    // Called directly with an event on the stack, so the layout is done before InitWidget returns,
    // even if the panel's size has not changed.
    eventFilter(this, &resize);
}

// An empty name keeps the last one, and a grade other than 0 or 2 leaves the view as it was.
// Nothing on screen changes until InitWidget runs.
void Note_InfoWidget::SetUserGrade(const QString& userName, int, int grade)
{
    if (!userName.isEmpty())
        m_strUserName = userName;
    if (grade == 0 || grade == 2)
        m_nGradeShowUI = grade;
    qDebug() << "m_nGradeShowUI :" << m_nGradeShowUI;
}

void Note_InfoWidget::SetVersionText(const QString& version)
{
    ui->info_verson->setText(QStringLiteral("Version : %1").arg(version));
}

// Reads the label, so the result is the translated text of the last InitWidget.
QString Note_InfoWidget::GetStatusText() const
{
    return ui->info_status->text();
}

void Note_InfoWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

void Note_InfoWidget::BtnLogin()
{
    qDebug() << "BtnLogin~~";
    emit Signal_LoginWidget();
}

void Note_InfoWidget::BtnLogout()
{
    qDebug() << "BtnLogout~~";
    emit Signal_LogoutWidget();
}

void Note_InfoWidget::BtnSignup()
{
    emit Signal_SignupWidget();
}

void Note_InfoWidget::Slot_DeleteAccount()
{
    qDebug() << "call Note_InfoWidget::Slot_DeleteAccount";
    emit Signal_DeleteAccount();
}

void Note_InfoWidget::BtnEmailcert()
{
    emit Signal_EmailCert();
}

// Handles three cases: the panel's resize, the mouse entering it, and a double click on
// label_MasterMode. All events still go on to the base class.
bool Note_InfoWidget::eventFilter(QObject* watched, QEvent* event)
{
    const double r = m_dpiRatio;
    if (event->type() == QEvent::Resize && watched == this) {
        qDebug() << "Note_InfoWidget::eventFilter | QEvent::Resize";
        // At ratio 0.5 the margin would be 1.5 and is lifted to 2.
        if (m_dScrollMargin < 2.0)
            m_dScrollMargin = 2.0;
        // The scroll area starts below the menu title: 75 at ratio 1, and 112 at 1.5, where 112.5
        // is cut.
        const int top = int(57 * r + 18 * r);
        // The contents end 20 pixels below label_MasterMode, which makes it the lowest item that
        // counts: at ratio 1 that is 435 + 30 + 20 = 485. A control placed further down would be
        // cut off unless this grows too.
        const int bottom = ui->label_MasterMode->y() + ui->label_MasterMode->height() + 20;
        // At ratio 1 a panel 300 wide gives contents of 300 - 3 - 2 = 295.
        ui->scrollAreaWidgetContents->setGeometry(0, 0, int(width() - m_dScrollMargin - 2 * r), bottom);
        ui->Scroll_Area->setGeometry(0, top, width(), height() - top);
        ui->Scroll_Area->setMinimumWidth(width());
        ui->label_backColor->setGeometry(0, 0, width(), height());
    } else if (event->type() == QEvent::Enter && watched == this) {
        setCursor(QCursor(QPixmap(QStringLiteral(":/Cursor/Menu")), 0, 0));
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == ui->label_MasterMode) {
        qDebug() << "double click";
        emit Call_MasterDlg();
    }
    return QWidget::eventFilter(watched, event);
}

// Scrolls back to the top while hiding, so the panel opens at its beginning next time.
void Note_InfoWidget::hideEvent(QHideEvent* event)
{
    ui->Scroll_Area->verticalScrollBar()->setValue(0);
    QWidget::hideEvent(event);
}
