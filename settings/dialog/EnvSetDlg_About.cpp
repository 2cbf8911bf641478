// The language and program information pages.

#include "settings/dialog/EnvSetDlg.h"

#include "core/language/LanguageTexts.h"
#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "settings/SettingsController.h"
#include "settings/rules/SettingsRules.h"
#include "toolbar/controls/Switch.h"
#include "ui_EnvSetDlg.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

// ---- language page ----------------------------------------------------------------

namespace
{
using LangSlot = void (EnvSetDlg::*)();
// The position in this table is the language index. It has to agree with the button table in
// langButton and with the numbers given to VISTREL_LANG_SLOT, while the caption key in the index
// file is one higher. Index 5, for example, means slot_btn_lang_DEU, m_base_lang_deu_btn and
// caption key "6". The count 25 is also written out in the loops below, so a new language has to
// be added in all of these places.
const LangSlot kLangSlots[25] = {
    &EnvSetDlg::slot_btn_lang_KOR, &EnvSetDlg::slot_btn_lang_ENG, &EnvSetDlg::slot_btn_lang_JPN,
    &EnvSetDlg::slot_btn_lang_CHS, &EnvSetDlg::slot_btn_lang_CHT, &EnvSetDlg::slot_btn_lang_DEU,
    &EnvSetDlg::slot_btn_lang_PTB, &EnvSetDlg::slot_btn_lang_FRA, &EnvSetDlg::slot_btn_lang_ITA,
    &EnvSetDlg::slot_btn_lang_IND, &EnvSetDlg::slot_btn_lang_PLK, &EnvSetDlg::slot_btn_lang_RUS,
    &EnvSetDlg::slot_btn_lang_ROM, &EnvSetDlg::slot_btn_lang_DAN, &EnvSetDlg::slot_btn_lang_ESN,
    &EnvSetDlg::slot_btn_lang_BGR, &EnvSetDlg::slot_btn_lang_LTH, &EnvSetDlg::slot_btn_lang_CSY,
    &EnvSetDlg::slot_btn_lang_FIN, &EnvSetDlg::slot_btn_lang_NON, &EnvSetDlg::slot_btn_lang_SVE,
    &EnvSetDlg::slot_btn_lang_FAR, &EnvSetDlg::slot_btn_lang_ARA, &EnvSetDlg::slot_btn_lang_VIT,
    &EnvSetDlg::slot_btn_lang_HEB};
} // namespace

// Turns a language index into its button. The array is rebuilt on each call because the pointers
// belong to the given ui object and not to the program as a whole. An index outside 0 to 24 gives
// null; the callers here stay inside that range and use the result unchecked.
static QPushButton* langButton(Ui::EnvSetDlg* ui, int i)
{
    QPushButton* buttons[25] = {
        ui->m_base_lang_kor_btn, ui->m_base_lang_eng_btn, ui->m_base_lang_jpn_btn, ui->m_base_lang_chs_btn,
        ui->m_base_lang_cht_btn, ui->m_base_lang_deu_btn, ui->m_base_lang_ptb_btn, ui->m_base_lang_fra_btn,
        ui->m_base_lang_ita_btn, ui->m_base_lang_ind_btn, ui->m_base_lang_plk_btn, ui->m_base_lang_rus_btn,
        ui->m_base_lang_rom_btn, ui->m_base_lang_dan_btn, ui->m_base_lang_esn_btn, ui->m_base_lang_bgr_btn,
        ui->m_base_lang_lth_btn, ui->m_base_lang_csy_btn, ui->m_base_lang_fin_btn, ui->m_base_lang_non_btn,
        ui->m_base_lang_sve_btn, ui->m_base_lang_far_btn, ui->m_base_lang_ara_btn, ui->m_base_lang_vit_btn,
        ui->m_base_lang_heb_btn};
    return i >= 0 && i < 25 ? buttons[i] : nullptr;
}

// Lays the language buttons out in rows of four, takes their captions from the language index file
// and marks the current language. It needs the scale, the font family, the language folder and the
// settings record to be in place already.
void EnvSetDlg::Set_Base_Lang_Scrollarea(int x, int y, int w, int h)
{
    qDebug() << "call Set_Base_Lang_Scrollarea() | " << x << y << w << h;
    ui->m_base_lang_sa->setGeometry(x, y, w, h);
    // The content is narrower than its area by two separately rounded lengths, 5 pixels at a ratio
    // of 1. The program page uses the same terms, which keeps the content of both pages equally
    // wide.
    ui->m_base_lang_sa_content->setGeometry(0, 0, w - (k(2) + k(3)), h);
    // Styled before the rows are: a sheet set over polished rows restyles them all again.
    Set_ScrollArea_Style(ui->m_base_lang_sa, ui->m_base_lang_sa_content, true);
    // Each arg() call fills the lowest marker still open, so the order of the calls matters: point
    // size, font family, border width, corner radius. The border width is 0, so the blue border
    // colour in the sheet does not show.
    const QString style =
        QStringLiteral(
            "QPushButton {font: %1pt \"%2\";color: #ffffff;background-color:#5e5e5e;border-width: "
            "%3px;border-color: rgba(25, 150, 245, 255);border-style: solid;border-radius: "
            "%4px;}QPushButton:hover {color: #ffffff;border-style: solid;border-width: 0px;border-color: "
            "red;background-color: rgba(102,102,102,255); }QPushButton:checked {color: "
            "#ffffff;background-color: rgba(0,81,209,255);border-width: 0px;border-color: "
            "red;border-style: solid;}")
            .arg(13)
            .arg(m_font_family)
            .arg(0)
            .arg(k(5));
    // The folder already ends with a slash, so the file name is simply appended.
    const QString path = m_language_dir + QStringLiteral("LangIndex.lng");
    qDebug() << "Set_Base_Lang_Scrollarea | language_type | " << m_config_info->language;
    qDebug() << "Set_Base_Lang_Scrollarea | language_path | " << path;
    QSettings captions(path, QSettings::IniFormat);
    // Has to come before the first value is read. Without a codec Qt 5 takes the plain bytes of an
    // INI file as Latin-1, and captions in Korean, Russian or Arabic script would come out
    // garbled.
    captions.setIniCodec("UTF-8");
    captions.beginGroup(QStringLiteral("Language"));
    // Only languages whose file is installed are offered, packed in order.
    int shown = 0;
    for (int i = 0; i < 25; ++i) {
        QPushButton* b = langButton(ui, i);
        b->setStyleSheet(style);
        b->setCheckable(true);
        const bool installed = LanguageTexts::isInstalled(i, m_language_dir);
        b->setVisible(installed);
        // The cell is computed from the number of installed languages so far, not from the index,
        // so a missing language leaves no gap. If index 2 is not installed, index 3 still finds
        // shown at 2 and takes column 2 of row 0. The hidden button gets that same cell, which
        // does no harm as it is not visible.
        const int c = shown % 4, r = shown / 4;
        if (installed)
            ++shown;
        // Columns are 153 + 10 apart and rows 32 + 10, each length scaled on its own. At a ratio
        // of 1 the sixth button shown has shown = 5, so column 1 and row 1, and lands at x = 15 +
        // 163 = 178 and y = 20 + 42 = 62.
        b->setGeometry(k(15) + c * (k(153) + k(10)), k(20) + r * (k(32) + k(10)), k(153), k(32));
        connect(b, &QPushButton::clicked, this, kLangSlots[i]);
        // The keys in the file count from 1 while the index counts from 0. A missing key, or a
        // missing file, gives an empty caption.
        b->setText(captions.value(QString::number(i + 1)).toString());
    }
    // Comes after the loop because setChecked() has no effect on a button that is not checkable
    // yet.
    CheckLangBtn(m_config_info->language);
    qDebug() << "Set_Base_Lang_Scrollarea | geo : " << ui->m_base_lang_sa->geometry()
             << ui->m_base_lang_sa_content->geometry();
}

// Changing the checked state from code emits toggled but not clicked, so this does not run the
// language slots and cannot store a language by itself.
void EnvSetDlg::CheckLangBtn(int LangIdx)
{
    qDebug() << "call CheckLangBtn | LangIdx :" << LangIdx;
    for (int i = 0; i < 25; ++i)
        langButton(ui, i)->setChecked(i == LangIdx);
}

// Shared body of the language slots. A checkable button flips before clicked is emitted, so a
// checked button here means a new choice, and an unchecked one means the user clicked the language
// already in use. With KOR active, a click on ENG checks ENG, unchecks KOR and stores 1; a second
// click on ENG flips it off, skips the block and only gets the check mark back. The language name
// serves the log alone.
void EnvSetDlg::OptLanguage(QPushButton* Btn, int LangIdx, QString strLanguage)
{
    qDebug() << "call OptLanguage | LangIdx : " << LangIdx << " | strLanguage : " << strLanguage;
    if (Btn->isChecked()) {
        CheckLangBtn(LangIdx);
        m_settings->setLanguage(LangIdx);
        // The language is already stored at this point, and Yes is the one button offered, so the
        // answer is not looked at. The call blocks until the box is closed.
        QMessageBox::question(this, QStringLiteral("Confirm"), cfg(318), QMessageBox::Yes);
    }
    // Undoes the flip when the current language was clicked again, so the page does not end up
    // with no language marked.
    Btn->setChecked(true);
}

// The code is pasted into the slot name and also turned into the text for the log, so it must
// match a slot declared in the header letter for letter. The slots take no arguments, which gives
// them one common type and lets kLangSlots hold them.
#define VISTREL_LANG_SLOT(CODE, N)                                                                           \
    void EnvSetDlg::slot_btn_lang_##CODE()                                                                   \
    {                                                                                                        \
        OptLanguage(langButton(ui, N), N, QStringLiteral(#CODE));                                            \
    }
// The number is both the button to look up and the value to store, so a wrong one would save
// another language than the one clicked. A declared slot without a line here fails at link time,
// as kLangSlots takes its address.
VISTREL_LANG_SLOT(KOR, 0)
VISTREL_LANG_SLOT(ENG, 1)
VISTREL_LANG_SLOT(JPN, 2)
VISTREL_LANG_SLOT(CHS, 3)
VISTREL_LANG_SLOT(CHT, 4)
VISTREL_LANG_SLOT(DEU, 5)
VISTREL_LANG_SLOT(PTB, 6)
VISTREL_LANG_SLOT(FRA, 7)
VISTREL_LANG_SLOT(ITA, 8)
VISTREL_LANG_SLOT(IND, 9)
VISTREL_LANG_SLOT(PLK, 10)
VISTREL_LANG_SLOT(RUS, 11)
VISTREL_LANG_SLOT(ROM, 12)
VISTREL_LANG_SLOT(DAN, 13)
VISTREL_LANG_SLOT(ESN, 14)
VISTREL_LANG_SLOT(BGR, 15)
VISTREL_LANG_SLOT(LTH, 16)
VISTREL_LANG_SLOT(CSY, 17)
VISTREL_LANG_SLOT(FIN, 18)
VISTREL_LANG_SLOT(NON, 19)
VISTREL_LANG_SLOT(SVE, 20)
VISTREL_LANG_SLOT(FAR, 21)
VISTREL_LANG_SLOT(ARA, 22)
VISTREL_LANG_SLOT(VIT, 23)
VISTREL_LANG_SLOT(HEB, 24)
#undef VISTREL_LANG_SLOT

// ---- program information page ---------------------------------------------------------

QString EnvSetDlg::SiteAddress()
{
    // The maker's site; an installation may point it elsewhere.
    const QByteArray env = qgetenv("VISTREL_SITE_ADDRESS");
    // A variable that is unset and one that is set but empty both give the default. The value must
    // not end with a slash, since callers append paths that begin with one.
    return env.isEmpty() ? QStringLiteral("https://www.vistrel.example") : QString::fromUtf8(env);
}

// The caller is not told whether a page was opened: a refused address only leaves a warning in the
// log. The slots below therefore go on and close the window in either case.
void EnvSetDlg::OpenWebPage(const QString& address)
{
    // Only web pages: an address from a text or the server never starts
    // another program.
    if (envrules::isWebAddress(address))
        QDesktopServices::openUrl(QUrl(address));
    else
        qWarning() << "OpenWebPage | not a web address : " << address;
}

// Builds the page from top to bottom, each row placed from the bottom of the one before, so the
// blocks cannot be reordered freely. QRect::bottom() is y + height - 1, which makes each step one
// pixel shorter than the sum of its lengths. At a ratio of 1 the title covers 0 to 23, the logo
// starts at 23 + 10 = 33 and ends at 141, and the version row starts at 146.
void EnvSetDlg::Set_Info_Program_Scrollarea(int x, int y, int w, int h)
{
    qDebug() << "call Set_Info_Program_Scrollarea() | " << x << y << w << h;
    QWidget* content = ui->m_info_program_sa_content;
    ui->m_info_program_sa->setGeometry(x, y, w, h);
    content->setGeometry(0, 0, w - k(2) - k(3), h);
    // Styled before the rows are: a sheet set over polished rows restyles them all again.
    Set_ScrollArea_Style(ui->m_info_program_sa, content, true);
    const QString white = GetStyle_WhiteLabel(m_font_family, 13);
    // Kept as a pattern with its three markers open, since the buttons that share it differ in
    // text size: 9 points for the update list, 12 for the two larger ones.
    const QString grey = QStringLiteral("QPushButton {background-color: rgba(94,94,94,255);color: "
                                        "rgba(255,255,255,255);font: %1pt \"%2\";border-radius: "
                                        "%3px;}QPushButton:hover {background-color: rgba(130,130,130,255);}");

    ui->m_info_program_lbl->setStyleSheet(white);
    ui->m_info_program_lbl->setGeometry(k(15), 0, k(180), k(24));
    ui->m_info_program_lbl->setText(env(9000));
    QLabel* logo = ui->m_info_program_logo_lbl;
    logo->setStyleSheet(QStringLiteral("QLabel {background: transparent;}"));
    logo->setGeometry(k(15), ui->m_info_program_lbl->geometry().bottom() + k(10), k(109), k(109));
    // A QLabel holds either text or a picture. Clearing the text after setPixmap() would remove
    // the logo again, so it is done first.
    logo->setText(QString());
    logo->setPixmap(iUtil::GetSvgPixmap(QStringLiteral(":/Env/logo"), QSize(k(109), k(109)), QPoint(0, 0),
                                        QSize(k(109), k(109))));
    qDebug() << "Set_Info_Program_Scrollarea | m_config_info->quenda_version : "
             << m_config_info->quenda_version;
    QLabel* ver = ui->m_info_program_ver_lbl;
    ver->setStyleSheet(white);
    ver->setTextFormat(Qt::PlainText);
    ver->setGeometry(k(15), logo->geometry().bottom() + k(5), k(100), k(24));
    // replace() leaves a caption without the marker as it is, while arg() would print a warning
    // about a missing one.
    ver->setText(env(9074).replace(QLatin1String("%1"), m_config_info->quenda_version));
    // The caption grows with its text so the button beside it stays clear.
    ver->resize(qMax(ver->width(), GetTextWidth(ver, ver->text())), ver->height());
    QPushButton* upd = ui->m_info_program_updatelist_btn;
    upd->setStyleSheet(grey.arg(9).arg(m_font_family).arg(k(3)));
    // Reads the right edge of the version label, so it has to follow the resize above; otherwise a
    // long version text would run under the button.
    upd->setGeometry(ver->geometry().right() + k(5), ver->y() + k(3), k(90), k(22));
    upd->setText(env(9075));
    connect(upd, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_update_history);

    ui->m_info_program_home_lbl1->setStyleSheet(white);
    ui->m_info_program_home_lbl1->setGeometry(k(15), ver->geometry().bottom() + k(5), k(76), k(24));
    ui->m_info_program_home_lbl1->setText(env(9076));
    ui->m_info_program_home_lbl1->resize(qMax(k(76), GetTextWidth(ui->m_info_program_home_lbl1, env(9076))),
                                         k(24));
    QLabel* home = ui->m_info_program_home_lbl2;
    home->setStyleSheet(white);
    home->setGeometry(ui->m_info_program_home_lbl1->geometry().right() + k(2),
                      ver->geometry().bottom() + k(5), k(120), k(24));
    home->setTextFormat(Qt::RichText);
    // Both values are escaped, so a quote in the address cannot end the href attribute early and
    // markup in the caption shows as plain characters. Passing them in one arg() call fills both
    // markers in a single pass, so a "%2" inside the address is not replaced.
    home->setText(QStringLiteral("<a href=\"%1/\"><span style=\"color:white;\">%2</span></a>")
                      .arg(SiteAddress().toHtmlEscaped(), env(9077).toHtmlEscaped()));
    // Relies on the label not opening external links itself. With that option on, Qt opens the
    // address directly and does not emit linkActivated, which would bypass the check in
    // OpenWebPage.
    connect(home, &QLabel::linkActivated, this, &EnvSetDlg::slot_label_homepage);

    // The licence line, in the free row above the account.
    auto* licence = home->parentWidget()->findChild<QLabel*>(QStringLiteral("m_info_program_licence_lbl"));
    // The label is looked up by object name and made only when it is not there, so building the
    // page again reuses it. The name given here must stay the same as the one searched for above.
    // The parent widget owns the label and deletes it.
    if (!licence) {
        licence = new QLabel(home->parentWidget());
        licence->setObjectName(QStringLiteral("m_info_program_licence_lbl"));
    }
    licence->setStyleSheet(white);
    licence->setTextFormat(Qt::PlainText);
    licence->setText(QStringLiteral("Free software under the GNU AGPL, version 3 or later"));
    licence->setGeometry(k(15), home->geometry().bottom() + k(5), GetTextWidth(licence, licence->text()),
                         k(24));

    // Skips exactly one row below the home page line, which is where the licence stands. At a
    // ratio of 1 the home row starts at 174, so this gives 174 + 2 * (24 - 1 + 5) = 230, the same
    // as the licence row's bottom of 225 plus 5. A change to the licence row's height or gap has
    // to be made here too.
    const int accountTop = home->y() + 2 * (k(24) - 1 + k(5));
    ui->m_info_program_login_lbl1->setStyleSheet(white);
    ui->m_info_program_login_lbl1->setGeometry(k(15), accountTop, k(100), k(24));
    ui->m_info_program_login_lbl1->setText(env(9078));
    QLabel* login = ui->m_info_program_login_lbl2;
    login->setStyleSheet(white);
    // The account name comes from the server: never read as rich text.
    login->setTextFormat(Qt::PlainText);
    login->setGeometry(ui->m_info_program_login_lbl1->geometry().right() + k(2), accountTop, k(100), k(24));
    // Left blank during layout; the name comes later through Set_UserInfo_WithAutosize, which also
    // moves the logout button from the provisional place it gets below.
    login->setText(QString());
    QPushButton* logout = ui->m_info_program_logout_btn;
    logout->setStyleSheet(QStringLiteral("QPushButton {background-color: rgba(0,81,209,255);color: "
                                         "rgba(255,255,255,255);font: %1pt \"%2\";border-radius: "
                                         "%3px;}QPushButton:hover {}")
                              .arg(9)
                              .arg(m_font_family)
                              .arg(k(3)));
    logout->setGeometry(login->geometry().right() + k(2), login->y() + k(2), k(70), k(22));
    logout->setText(env(9079));
    connect(logout, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_logout);

    // The blog and video rows have no text here but still take up their height, because the next
    // rows are placed from their bottom edges. Removing them would move the question and bug
    // buttons up.
    ui->m_info_program_blog_lbl1->setStyleSheet(white);
    ui->m_info_program_blog_lbl1->setGeometry(
        k(15), ui->m_info_program_login_lbl1->geometry().bottom() + k(5), k(270), k(24));
    ui->m_info_program_blog_lbl1->setText(QString());
    ui->m_info_program_blog_lbl2->setStyleSheet(white);
    ui->m_info_program_blog_lbl2->setGeometry(ui->m_info_program_blog_lbl1->geometry().right() + k(2),
                                              ui->m_info_program_blog_lbl1->y(), k(210), k(24));
    ui->m_info_program_blog_lbl2->hide();
    ui->m_info_program_youtube_lbl1->setStyleSheet(white);
    ui->m_info_program_youtube_lbl1->setGeometry(
        k(15), ui->m_info_program_blog_lbl1->geometry().bottom() + k(5), k(270), k(24));
    ui->m_info_program_youtube_lbl1->setText(QString());
    ui->m_info_program_youtube_lbl2->hide();

    QPushButton* qa = ui->m_info_program_qa_btn;
    qa->setStyleSheet(grey.arg(12).arg(m_font_family).arg(k(3)));
    qa->setGeometry(k(15), ui->m_info_program_youtube_lbl1->geometry().bottom() + k(10), k(140), k(32));
    qa->setText(env(9082));
    connect(qa, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_qa);
    QPushButton* bug = ui->m_info_program_bug_btn;
    bug->setStyleSheet(grey.arg(12).arg(m_font_family).arg(k(3)));
    bug->setGeometry(qa->geometry().right() + k(15), qa->y(), k(154), k(32));
    bug->setText(env(9083));
    connect(bug, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_bug);
    QPushButton* del = ui->m_info_program_delete_account_btn;
    del->setStyleSheet(
        QStringLiteral("QPushButton {background-color: rgba(255,0,0,255);font: %1pt \"%2\";color: "
                       "rgba(255,255,255,255);border-radius: %3px;}")
            .arg(11)
            .arg(m_font_family)
            .arg(k(5)));
    // Sits at the foot of the page, but at least k(20) below the question button. At a ratio of 1
    // that button ends at 350, so a content height of 600 gives 600 - 37 = 563, while a height of
    // 400 would give 363 and is raised to 370.
    del->setGeometry(k(15), qMax(content->height() - k(22) - k(15), qa->geometry().bottom() + k(20)), k(70),
                     k(22));
    del->setText(env(9084));
    connect(del, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_delete_account);
    // The extra k(16) is added to whichever width wins, so a short caption gets it as well: at a
    // ratio of 1 the button is never narrower than 86.
    del->resize(qMax(del->width(), GetTextWidth(del, del->text())) + k(16), del->height());
    // Lets the content grow past the visible area when the button was pushed down. In the 400
    // pixel case above the button ends at 391, so the minimum becomes 406 and the page can scroll
    // to it instead of cutting it off.
    content->setMinimumHeight(del->geometry().bottom() + k(15));
    qDebug() << "Set_Info_Program_Scrollarea | m_info_program_sa |  geo : "
             << ui->m_info_program_sa->geometry();
    qDebug() << "Set_Info_Program_Scrollarea | m_info_program_sa_content geo : " << content->geometry();
}

// Fits the label to the account name and lets the logout button follow its right edge, so a long
// name is not covered. It relies on the page's layout having set the label's position and height,
// as only the width changes here.
void EnvSetDlg::Set_UserInfo_WithAutosize(QString user_login_str)
{
    QLabel* login = ui->m_info_program_login_lbl2;
    login->setText(user_login_str);
    login->resize(QFontMetrics(login->font()).horizontalAdvance(user_login_str) + k(5), login->height());
    ui->m_info_program_logout_btn->move(login->geometry().right() + k(2), login->y() + k(2));
    // An empty name stands for nobody being logged in, so there is nothing to log out from.
    ui->m_info_program_logout_btn->setVisible(!user_login_str.isEmpty());
}

void EnvSetDlg::slot_btn_update_history()
{
    qDebug() << "call slot_btn_update_history()";
    emit sig_FunctionLog_Count(305);
    OpenWebPage(SiteAddress() + QStringLiteral("/theme/basic/update.php"));
    slot_btn_close();
}

void EnvSetDlg::slot_btn_qa()
{
    qDebug() << "call slot_btn_qa()";
    emit sig_FunctionLog_Count(309);
    OpenWebPage(SiteAddress() + QStringLiteral("/theme/basic/faq.php"));
    slot_btn_close();
}

void EnvSetDlg::slot_btn_bug()
{
    qDebug() << "call slot_btn_bug()";
    emit sig_FunctionLog_Count(310);
    OpenWebPage(SiteAddress() + QStringLiteral("/theme/basic/qna.php"));
    slot_btn_close();
}

// The address comes from the link markup and passes the web address check like the fixed ones do.
// The click is counted even when the address was refused.
void EnvSetDlg::slot_label_homepage(QString homepage)
{
    OpenWebPage(homepage);
    emit sig_FunctionLog_Count(306);
    slot_btn_close();
}

void EnvSetDlg::slot_label_blog(QString blog)
{
    OpenWebPage(blog);
    emit sig_FunctionLog_Count(307);
    slot_btn_close();
}

void EnvSetDlg::slot_label_youtube(QString youtube)
{
    OpenWebPage(youtube);
    emit sig_FunctionLog_Count(308);
    slot_btn_close();
}

// Unlike the links above, this one and the next are opened without being counted.
void EnvSetDlg::slot_label_exthelplink(QString helplink)
{
    OpenWebPage(helplink);
    slot_btn_close();
}

void EnvSetDlg::slot_label_cutinfo(QString cutinfolink)
{
    OpenWebPage(cutinfolink);
    slot_btn_close();
}

// Closing comes first because emitting a signal runs directly connected receivers at once, and
// they should find the window already dealt with.
void EnvSetDlg::slot_btn_logout()
{
    qDebug() << "call slot_btn_logout()";
    slot_btn_close();
    emit sig_Logout();
}

// Nothing is deleted here. After a confirmation the account page of the site opens in the browser,
// and the user is then logged out in the program through the ordinary logout slot.
void EnvSetDlg::slot_btn_delete_account()
{
    qDebug() << "call slot_btn_delete_account()";
    QMessageBox box(QMessageBox::NoIcon, env(9084), env(9185), QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(env(9158), QMessageBox::ActionRole);
    box.addButton(env(9186), QMessageBox::ActionRole);
    // For buttons added with their own text the return value of exec() is not a standard button
    // code, so the choice is read by comparing the clicked button with the stored pointer.
    // Anything but the first button leaves without a change.
    box.exec();
    if (box.clickedButton() != yes)
        return;
    OpenWebPage(SiteAddress() + QStringLiteral("/theme/basic/userinfo?flag=quenda"));
    slot_btn_logout();
}
