/*
 * Takes the ID and password for the content server and sends them out through Signal_IStreamLogin.
 * Hints are real text in the fields, so the event filter swaps them in and out as the focus moves,
 * and BtnLogin treats a field equal to its hint as not filled in. m_bLogin decides what the button
 * does: a login leaves it unchanged until SetLoginState reports the answer, while a logout resets
 * the panel at once. InitWidget must run before the other calls, since it loads the hints and
 * captions.
 */
#include "online/upload/Note_ContentsUploadLoginWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

Note_ContentsUploadLoginWidget::Note_ContentsUploadLoginWidget(QWidget* parent)
    : UploadPanelFrame(parent, QSize(320, 660))
{
    // StrongFocus lets a field take the focus by click and by Tab; the resulting focus events
    // drive the hints.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(scrollAreaWidgetContents);
        e->setObjectName(QLatin1String(name));
        e->setFocusPolicy(Qt::StrongFocus);
        return e;
    };
    lineEdit_ID = edit("lineEdit_ID");
    lineEdit_PW = edit("lineEdit_PW");
    Btn_Login = makeRow("Btn_Login");
    label_ID = makeLabel("label_ID");
    Btn_IDCancel = makeRow("Btn_IDCancel");
    label_IDUnderline = makeLabel("label_IDUnderline");
    label_PW = makeLabel("label_PW");
    Btn_PWCancel = makeRow("Btn_PWCancel");
    label_PWUnderline = makeLabel("label_PWUnderline");
    label_Connection = makeLabel("label_Connection");
}

QWidget* Note_ContentsUploadLoginWidget::lastRow() const
{
    return label_Connection;
}

// Call it once per panel, as each call connects the buttons again.
void Note_ContentsUploadLoginWidget::InitWidget(double ratio, const QVector<QString>& uploadTexts,
                                                const QString& fontFamily, int fontSize)
{
    initFrame(ratio, fontFamily, fontSize);
    const int w = width();
    const int fieldW = int(w - 28 * ratio);
    lineEdit_ID->setGeometry(px(14), 0, fieldW, px(40));
    lineEdit_PW->setGeometry(px(14), int(1.5 * 40 * ratio + 2 * ratio), fieldW, px(40));
    Btn_Login->setGeometry(px(14), int(2.5 * 40 * ratio + 30 + 2 * ratio), fieldW, px(46));
    label_Connection->setGeometry(px(14), Btn_Login->geometry().bottom() + px(10), fieldW, px(40));
    label_Connection->setWordWrap(true);
    label_Connection->setStyleSheet(
        QStringLiteral("QLabel {font: %1pt \"%2\"; color: rgba(110,110,110,255);}")
            .arg(m_nSmallFontSize)
            .arg(fontFamily));
    const QString editStyle = iUtil::GetLineEditStyle(m_nSmallFontSize, fontFamily, px(10));
    lineEdit_ID->setStyleSheet(editStyle);
    lineEdit_PW->setStyleSheet(editStyle);
    Btn_Login->setStyleSheet(iUtil::GetOutlineBtnStyle(m_nSmallFontSize, fontFamily));
    // The password field starts readable because it shows its hint; masked, the hint would be a
    // row of dots.
    lineEdit_PW->setEchoMode(QLineEdit::Normal);
    layOutFrame();
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{Btn_MenuClose, label_ID, Btn_IDCancel, label_IDUnderline, label_PW,
                                         Btn_PWCancel, label_PWUnderline})
        hidden->hide();

    connect(Btn_IDCancel, &QPushButton::clicked, this, &Note_ContentsUploadLoginWidget::BtnIDCancel);
    connect(Btn_PWCancel, &QPushButton::clicked, this, &Note_ContentsUploadLoginWidget::BtnPWCancel);
    connect(Btn_Login, &QPushButton::clicked, this, &Note_ContentsUploadLoginWidget::BtnLogin);
    connect(Btn_MenuClose, &QPushButton::clicked, this, &Note_ContentsUploadLoginWidget::BtnMenuClose);

    LanguageTexts texts;
    texts.list(LangGroup::Upload) = uploadTexts;
    label_Menu->setText(texts.text(LangGroup::Upload, 2201));
    m_strIDGuide = texts.text(LangGroup::Upload, 2202);
    m_strPWGuide = texts.text(LangGroup::Upload, 2203);
    m_strLoginText = texts.text(LangGroup::Upload, 2204);
    m_strLogoutText = texts.text(LangGroup::Upload, 2205);
    m_strEncryptedText = texts.text(LangGroup::Upload, 2221);
    m_strPlainText = texts.text(LangGroup::Upload, 2222);
    // Comes after the two connection texts are loaded, as it shows one of them at once. It also
    // resets the state to unencrypted, so the real state has to be set after InitWidget.
    SetConnectionEncrypted(false);
    // An ID set before this point is kept; only an empty field gets the hint.
    if (lineEdit_ID->text().isEmpty())
        lineEdit_ID->setText(m_strIDGuide);
    if (lineEdit_PW->text().isEmpty())
        lineEdit_PW->setText(m_strPWGuide);
    Btn_Login->setText(m_strLoginText);

    // Without these filters eventFilter would not see the focus changes, and the hints would stay
    // in the fields as ordinary text.
    installEventFilter(this);
    lineEdit_ID->installEventFilter(this);
    lineEdit_PW->installEventFilter(this);
}

void Note_ContentsUploadLoginWidget::SetID(const QString& id)
{
    lineEdit_ID->setText(id);
    if (lineEdit_ID->text().isEmpty())
        lineEdit_ID->setText(m_strIDGuide);
}

// Changes just the flag and the caption. The fields keep their text, so after a lost connection
// the user can log in again without retyping.
void Note_ContentsUploadLoginWidget::SetLoginState(bool login)
{
    m_bLogin = login;
    Btn_Login->setText(login ? m_strLogoutText : m_strLoginText);
}

void Note_ContentsUploadLoginWidget::SetConnectionEncrypted(bool encrypted)
{
    m_bEncrypted = encrypted;
    label_Connection->setText(encrypted ? m_strEncryptedText : m_strPlainText);
}

void Note_ContentsUploadLoginWidget::BtnLogin()
{
    if (m_bLogin) {
        m_bLogin = false;
        // The hint is set before the focus is dropped, so the focus-out handling finds a field
        // that is not empty and leaves the echo mode alone. That is why the mode is set back to
        // Normal explicitly.
        lineEdit_ID->setText(m_strIDGuide);
        lineEdit_ID->clearFocus();
        lineEdit_PW->setText(m_strPWGuide);
        lineEdit_PW->clearFocus();
        lineEdit_PW->setEchoMode(QLineEdit::Normal);
        Btn_Login->setText(m_strLoginText);
        // A logout uses the same signal as a login, with the word logout in both arguments.
        emit Signal_IStreamLogin(QStringLiteral("logout"), QStringLiteral("logout"));
        return;
    }
    if (lineEdit_ID->text() == m_strIDGuide || lineEdit_PW->text() == m_strPWGuide)
        return;
    emit Signal_IStreamLogin(lineEdit_ID->text(), lineEdit_PW->text());
}

void Note_ContentsUploadLoginWidget::BtnIDCancel()
{
    lineEdit_ID->clear();
}

void Note_ContentsUploadLoginWidget::BtnPWCancel()
{
    lineEdit_PW->clear();
}

void Note_ContentsUploadLoginWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

bool Note_ContentsUploadLoginWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == lineEdit_ID) {
        if (type == QEvent::FocusIn && lineEdit_ID->text() == m_strIDGuide)
            lineEdit_ID->clear();
        else if (type == QEvent::FocusOut && lineEdit_ID->text().isEmpty())
            lineEdit_ID->setText(m_strIDGuide);
    } else if (watched == lineEdit_PW) {
        // The mask goes on as soon as the field gets the focus, before the first character is
        // typed. On focus out it comes off only if the field is empty and the hint returns; an
        // entered password stays masked.
        if (type == QEvent::FocusIn) {
            if (lineEdit_PW->text() == m_strPWGuide)
                lineEdit_PW->clear();
            lineEdit_PW->setEchoMode(QLineEdit::Password);
        } else if (type == QEvent::FocusOut && lineEdit_PW->text().isEmpty()) {
            lineEdit_PW->setText(m_strPWGuide);
            lineEdit_PW->setEchoMode(QLineEdit::Normal);
        }
    }
    if (type == QEvent::Resize && (watched == this || watched == lineEdit_ID || watched == lineEdit_PW))
        layOutFrame();
    // The focus and resize handling above only reacts to events and does not consume them, so the
    // fields still process them normally.
    return QWidget::eventFilter(watched, event);
}

void Note_ContentsUploadLoginWidget::hideEvent(QHideEvent* event)
{
    qDebug() << "==> call Note_ContentsUploadLoginWidget::hideEvent()";
    // The hints return on focus out, so the focus is moved off the fields here before the base
    // class handles the hide.
    Btn_Login->setFocus();
    // A field that kept the focus shows its hint again.
    for (QLineEdit* e : {lineEdit_ID, lineEdit_PW})
        if (e->hasFocus())
            e->clearFocus();
    UploadPanelFrame::hideEvent(event);
}
