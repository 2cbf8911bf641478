// The account forms, the notice card, the deletion dialog and the
// information panel, without the main window.

#include "online/account/DeleteAccountWidget.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/info/Note_InfoWidget.h"

#include "ui_DeleteAccountWidget.h"
#include "ui_Note_InfoWidget.h"
#include "ui_Note_LoginWidget.h"
#include "ui_Note_MailInputWidget.h"
#include "ui_Note_NotifyWidget.h"

#include "core/language/LanguageTexts.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Login texts whose entry for key k reads "T<k>"; the e-mail hint has no "@".
QStringList loginTexts()
{
    QStringList l;
    // The list is ordered by key from 2400 on, so the text for key 2420 is entry 20.
    for (int k = 2400; k <= 2465; ++k)
        l.append(QStringLiteral("T%1").arg(k));
    return l;
}

// Entries follow the order of groupKeys, so each text stands where its key does. Key 381 holds the
// website address and needs a real one, because infoPanel checks the link built from it.
QStringList configTexts()
{
    QStringList l;
    for (int key : LanguageTexts::groupKeys(LangGroup::Config))
        l.append(key == 381 ? QStringLiteral("https://www.vistrel.example") : QStringLiteral("C%1").arg(key));
    return l;
}

} // namespace

// Each test creates its widget on the stack, lays it out with InitWidget and reads the child
// widgets through ui. The first argument of InitWidget is the scale ratio: expected sizes are
// design pixels multiplied by it.
class TestOnlineWidgets : public QObject
{
    Q_OBJECT

private slots:
    void loginChecks_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");
        // A null string means the field is not touched and still shows its hint. The hint has no
        // "@", so it fails as an address instead of being sent as one.
        QTest::newRow("untouched fields") << QString() << QString() << "T2420";
        QTest::newRow("no at sign") << "abc" << "secret1" << "T2420";
        // An empty string, unlike a null one, is written into the field and removes the hint.
        QTest::newRow("no password") << "a@b" << "" << "T2425";
        QTest::newRow("five characters") << "a@b" << "12345" << "T2424";
        // One character too many. The row of 25 further down is refused for its semicolon and not
        // for its length.
        QTest::newRow("twenty-six characters") << "a@b" << QString(26, 'x') << "T2424";
        // Six characters, so the length is fine; the two Korean letters are what is refused, with
        // the same message as a wrong length.
        QTest::newRow("outside Latin-1") << "a@b" << QStringLiteral("\uD55C\uAE00abcd") << "T2424";
        QTest::newRow("six characters") << "a@b" << "123456" << "";
        // The form joins its fields with ";": one inside a field is refused.
        QTest::newRow("twenty-five with ;") << "a@b" << QString(24, 'x') + ';' << "T2464";
        // In the address a semicolon gives the message for a bad address, T2420, and not T2464 as
        // in the password.
        QTest::newRow("e-mail with ;") << "a;@b"
                                       << "123456"
                                       << "T2420";
    }
    void loginChecks()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, error);
        Note_LoginWidget w;
        w.InitWidget(1.0, {}, loginTexts(), QStringLiteral("DejaVu Sans"), 13);
        if (!email.isNull())
            w.ui->lineEdit_email->setText(email);
        if (!password.isNull())
            w.ui->lineEdit_password->setText(password);
        // The ticked box becomes the closing "1" of the joined text, as in "a@b;123456;1".
        w.ui->checkBox_LoginKeep->setChecked(true);
        QSignalSpy spy(&w, &Note_LoginWidget::Signal_OptLogin);
        w.OptLogin();
        // A successful login must leave the error line empty, so this holds for both kinds of row.
        QCOMPARE(w.ui->label_LoginError->text(), error);
        QCOMPARE(spy.count(), error.isEmpty() ? 1 : 0);
        if (error.isEmpty()) {
            QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("%1;%2;1").arg(email, password));
            QCOMPARE(spy.at(0).at(1).toInt(), 0);
        }
    }

    void signupChecks_data()
    {
        QTest::addColumn<QStringList>("fields"); // e-mail, password, confirmation, nickname
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("news"); // the box ticked or not: "1", "0"
        // The confirmation is compared with regard to case.
        QTest::newRow("confirmation differs in case")
            << QStringList{"a@b", "secret", "Secret", "n"} << true << "T2426"
            << "0";
        QTest::newRow("no nickname") << QStringList{"a@b", "secret", "secret", ""} << true << "T2444"
                                     << "0";
        // The news box is ticked here on purpose: agreeing to news does not stand in for accepting
        // the terms.
        QTest::newRow("terms not accepted") << QStringList{"a@b", "secret", "secret", "n"} << false << "T2428"
                                            << "1";
        // Both password fields hold the same text, so the semicolon is the only thing left to
        // refuse.
        QTest::newRow("password with ;") << QStringList{"a@b", "sec;ret", "sec;ret", "n"} << true << "T2464"
                                         << "0";
        QTest::newRow("nickname with ;") << QStringList{"a@b", "secret", "secret", "n;1"} << true << "T2464"
                                         << "0";
        // A nickname may hold letters outside Latin-1, which a password may not.
        QTest::newRow("fine") << QStringList{"a@b", "secret", "secret", QStringLiteral("\uD55C")} << true
                              << ""
                              << "0";
        QTest::newRow("fine, with news") << QStringList{"a@b", "secret", "secret", "n"} << true << ""
                                         << "1";
    }
    void signupChecks()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, agree);
        QFETCH(QString, error);
        QFETCH(QString, news);
        Note_LoginWidget w;
        w.InitWidget(1.0, {}, loginTexts(), QString(), 13);
        // Nothing is agreed to for the user.
        QVERIFY(!w.ui->checkBox_AccessAgree->isChecked());
        QVERIFY(!w.ui->checkBox_AccessMarketing->isChecked());
        w.ui->lineEdit_SignEmail->setText(fields[0]);
        w.ui->lineEdit_SignPassword->setText(fields[1]);
        w.ui->lineEdit_SignPasswordConfirm->setText(fields[2]);
        w.ui->lineEdit_SignNickname->setText(fields[3]);
        w.ui->checkBox_AccessAgree->setChecked(agree);
        w.ui->checkBox_AccessMarketing->setChecked(news == QLatin1String("1"));
        QSignalSpy spy(&w, &Note_LoginWidget::Signal_OptSignup);
        w.OptSignup();
        QCOMPARE(w.ui->label_SignupError->text(), error);
        // The signal carries the four fields and the news box joined by semicolons, for example
        // "a@b;secret;secret;n;1".
        if (error.isEmpty())
            QCOMPARE(spy.at(0).at(0).toString(), fields.join(';') + QLatin1Char(';') + news);
        else
            QCOMPARE(spy.count(), 0);
    }

    void loginLayoutAndHints()
    {
        Note_LoginWidget w;
        w.InitWidget(1.5, {}, loginTexts(), QString(), 13);
        w.OptSetWidget(0, 700, 800);
        // At ratio 1.5 this is a design size of 400 by 686.
        QCOMPARE(w.size(), QSize(600, 1029));
        // The form has not been shown yet, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the field would appear along with the form.
        QVERIFY(!w.ui->lineEdit_SignEmail->isVisibleTo(&w));
        w.OptSetWidget(1, 0, 0);
        // The sign-up tab's row for news by e-mail adds 40 design pixels.
        QCOMPARE(w.size(), QSize(600, 1167 + 60));
        const QRect before = w.geometry();
        // There is no tab 7: the call must leave size and place alone, even though it passes
        // another position.
        w.OptSetWidget(7, 1, 1);
        QCOMPARE(w.geometry(), before);

        // A password field that shows its hint empties and masks on focus, and
        // gets the hint back unmasked when left empty.
        w.OptSetWidget(0, 300, 400);
        w.show();
        // Focus changes reach the fields only in a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLineEdit* pw = w.ui->lineEdit_password;
        QCOMPARE(pw->text(), QStringLiteral("T2403"));
        pw->setFocus();
        // Focus arrives through the event loop, so the masking is waited for and not read at once.
        QTRY_COMPARE(pw->echoMode(), QLineEdit::Password);
        QCOMPARE(pw->text(), QString());
        // Moving the focus away while the password is still empty is what brings the hint back.
        w.ui->lineEdit_email->setFocus();
        QTRY_COMPARE(pw->echoMode(), QLineEdit::Normal);
        QCOMPARE(pw->text(), QStringLiteral("T2403"));
        // The tabs report through the main window.
        QSignalSpy tabs(&w, &Note_LoginWidget::Signal_OptTabSelect);
        QSignalSpy social(&w, &Note_LoginWidget::Signal_SocialLogin);
        w.ui->Btn_SignupTab->click();
        w.ui->Btn_Google->click();
        QCOMPARE(tabs.takeFirst().at(0).toInt(), 1);
        // 3 is the number the Google button reports for its service.
        QCOMPARE(social.takeFirst().at(0).toInt(), 3);
    }

    // Controls stacked one above another keep a gap, with and without the
    // offer to go on without an account, at 100 % and 200 %.
    void loginControlsKeepApart_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("offer");
        for (double r : {1.0, 2.0}) {
            // Row names must differ between the two ratios, so each carries its percentage, such
            // as "login 200 %".
            const QByteArray at = QByteArray::number(int(r * 100)) + " %";
            QTest::newRow("login " + at) << r << 0 << false;
            QTest::newRow("login, offline " + at) << r << 0 << true;
            QTest::newRow("sign-up " + at) << r << 1 << false;
        }
    }
    void loginControlsKeepApart()
    {
        QFETCH(double, ratio);
        QFETCH(int, tab);
        QFETCH(bool, offer);
        Note_LoginWidget w;
        w.InitWidget(ratio, {}, loginTexts(), QString(), 13);
        // The offer comes before OptSetWidget, so that the controls are placed with the extra
        // button among them.
        if (offer)
            w.OfferWithoutAccount(QStringLiteral("offline"));
        w.OptSetWidget(tab, 1000, 1000);
        QVector<QWidget*> controls;
        // Direct children only, because their geometries share the form's coordinates and can be
        // compared with each other. Labels are left out.
        for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(&w) && (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c)))
                controls.append(c);
        QCOMPARE(w.ui->Btn_Offline->isVisibleTo(&w), offer);
        // The smallest gap is 8 design pixels: 8 at 100 %, 16 at 200 %.
        const int gap = int(8 * ratio);
        for (QWidget* a : controls)
            for (QWidget* b : controls) {
                const QRect ra = a->geometry(), rb = b->geometry();
                // True when the two share some horizontal range and a lies wholly above b. The
                // loops visit each pair in both orders, so it does not matter which of them was
                // found first.
                const bool stacked =
                    ra.left() <= rb.right() && rb.left() <= ra.right() && ra.bottom() < rb.top();
                // A widget always intersects itself, hence the exception for a == b.
                QVERIFY2(a == b || !ra.intersects(rb),
                         qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
                // QRect::bottom() is the last row inside the rectangle, so one more is taken off:
                // with a bottom of 39 and a top of 48, 8 rows are free.
                QVERIFY2(!stacked || rb.top() - ra.bottom() - 1 >= gap,
                         qPrintable(b->objectName() + QStringLiteral(" touches ") + a->objectName()));
            }
        // The controls must also stay within the form, or its edge would cut them off.
        for (QWidget* c : controls)
            QVERIFY2(w.rect().contains(c->geometry()), qPrintable(c->objectName()));
    }

    void mailPopup()
    {
        Note_MailInputWidget w;
        w.InitWidget(1.25, {}, loginTexts(), QString(), 13);
        QSignalSpy spy(&w, &Note_MailInputWidget::Signal_EmailCertSend);
        w.OptSetWidget(0, 500, 400, QString());
        // At ratio 1.25 the design size is 440 by 260 for kind 0 and, further down, 380 by 304 for
        // kind 1.
        QCOMPARE(w.size(), QSize(550, 325));
        // Kind 0 works on an address it is given, so the user cannot edit it.
        QVERIFY(!w.ui->lineEdit_Mail->isEnabled());
        w.BtnEmailCertSend(); // kind 0 sends even an empty address
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), 0);
        // Kind 1 asks the user for the address: the text passed in is dropped and the hint is
        // shown in an open field.
        w.OptSetWidget(1, 500, 400, QStringLiteral("ignored"));
        QCOMPARE(w.size(), QSize(475, 380));
        QVERIFY(w.ui->lineEdit_Mail->isEnabled());
        QCOMPARE(w.GetMailText(), QStringLiteral("T2402"));
        w.BtnEmailCertSend(); // the hint is no address
        QCOMPARE(spy.count(), 1);
        // There is no "@" in this text and it is sent all the same: the popup holds back its own
        // hint but does not check the form of an address.
        w.ui->lineEdit_Mail->setText(QStringLiteral("nobody"));
        w.BtnEmailCertSend();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("nobody"));
        QCOMPARE(spy.at(1).at(1).toInt(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ShowFindPassErrorMsg();
        QVERIFY(w.ui->label_Message4->isVisible());
        // The refused address is selected, so typing replaces it.
        QCOMPARE(w.ui->lineEdit_Mail->selectedText(), QStringLiteral("nobody"));
    }

    void notifyCard()
    {
        Note_NotifyWidget w;
        w.InitWidget(1.0, {QStringLiteral("OK")}, QString(), 13);
        w.OptSetWidget(0, 640, 400, "title", "a", "b", "c", "never");
        // The card is centred on the point given: 640 - 440 / 2 = 420 and 400 - 268 / 2 = 266.
        QCOMPARE(w.geometry(), QRect(420, 266, 440, 268));
        QCOMPARE(w.ui->Btn_OK->geometry(), QRect(64, 195, 312, 44));
        w.OptSetWidget(5, 640, 400, "me@x", "sent to %1", "done", "", "");
        // Wide enough for the reset message on two lines (the design's 290
        // cut it), the picture centred above.
        QCOMPARE(w.geometry(), QRect(450, 225, 380, 350));
        // The frame is centred in the card: (380 - 87) / 2 is 146.5, which is placed at 147.
        QCOMPARE(w.ui->info_frame->geometry(), QRect(147, 62, 87, 69));
        QVERIFY(w.ui->label_Message2->wordWrap());
        // The first text takes the place of %1 in the second.
        QCOMPARE(w.ui->label_Message2->text(), QStringLiteral("sent to me@x"));
        // A message without the marker must come out unchanged, with no address added.
        w.OptSetWidget(5, 640, 400, "me@x", "no marker", "done", "", "");
        QCOMPARE(w.ui->label_Message2->text(), QStringLiteral("no marker"));
        QSignalSpy closed(&w, &Note_NotifyWidget::Signal_NotifyClose);
        w.ui->Btn_OK->click();
        QCOMPARE(closed.count(), 1);
    }

    void deleteDialog()
    {
        // The texts are left empty because the test checks places, sizes and fonts; the list only
        // has to be long enough for the entries the dialog looks up.
        QVector<QString> messages(130);
        DeleteAccountWidget d;
        d.InitWidget(1.0, messages);
        QCOMPARE(d.size(), QSize(450, 230));
        QCOMPARE(d.ui->m_lbl_msg1->pos(), QPoint(20, 30));
        QCOMPARE(d.ui->m_lbl_msg2->geometry().top(), 52);
        QCOMPARE(d.ui->m_lbl_msg2->height(), 40);
        QCOMPARE(d.ui->m_lbl_msg3->y(), 121);
        QCOMPARE(d.ui->m_btn_delete->geometry(), QRect(25, 170, 160, 40));
        // The buttons keep equal margins: 265 + 160 = 425, which leaves 25 of the width of 450, as
        // on the left.
        QCOMPARE(d.ui->m_btn_cancel->geometry(), QRect(265, 170, 160, 40));
        QVERIFY(d.ui->m_lbl_msg1->styleSheet().contains(QLatin1String("font: 16px")));
        DeleteAccountWidget d2;
        d2.InitWidget(1.25, messages);
        // The font grows with the ratio: 16 * 1.25 = 20.
        QVERIFY(d2.ui->m_lbl_msg1->styleSheet().contains(QLatin1String("font: 20px")));
        QVERIFY(d2.ui->m_btn_delete->styleSheet().contains(QLatin1String("font: 20px")));
        QVERIFY(d2.ui->m_btn_delete->styleSheet().contains(QLatin1String("border: 3px")));
        // exec() blocks until the dialog closes, so the key press is queued beforehand and
        // delivered by the dialog's own event loop. Escape rejects the dialog and must leave the
        // deletion flag false.
        QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
        d.exec();
        QVERIFY(!d.m_is_delete_account);
        // The same dialog runs a second time; now the button sets the flag and closes it as
        // accepted.
        QTimer::singleShot(0, &d, [&d] { d.ui->m_btn_delete->click(); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(d.m_is_delete_account);
    }

    void infoPanel()
    {
        Note_InfoWidget w;
        w.resize(360, 900);
        const QStringList config = configTexts();
        w.InitWidget(1.5, config, loginTexts(), QString(), 13);
        // Ratio 1.5 turns a left margin of 14 design pixels into 21, and the height of 44 into 66.
        QCOMPARE(w.ui->Btn_Login->geometry().topLeft(), QPoint(21, 511));
        QCOMPARE(w.ui->Btn_Login->height(), 66);
        // The status before any login; once a grade has been set, it changes to T2435.
        QCOMPARE(w.GetStatusText(), QStringLiteral("T2434"));
        w.SetUserGrade(QStringLiteral("kim"), 1, 2);
        w.SetUserGrade(QString(), 1, 7); // keeps name and state
        w.InitWidget(1.5, config, loginTexts(), QString(), 13);
        // The grade stays 2 although the second call passed 7, and it outlasts the new layout as
        // well.
        QCOMPARE(w.GradeShown(), 2);
        QCOMPARE(w.ui->info_user->text(), QStringLiteral("T2433"));
        QCOMPARE(w.GetStatusText(), QStringLiteral("T2435"));
        // The configured address has no slash at its end; the link is expected to carry one.
        QVERIFY(w.ui->info_website->text().contains(QLatin1String("href=\"https://www.vistrel.example/\"")));
        w.InitWidget(1.5, config, loginTexts(), QString(), 13);
        QSignalSpy logout(&w, &Note_InfoWidget::Signal_LogoutWidget);
        QSignalSpy master(&w, &Note_InfoWidget::Call_MasterDlg);
        w.ui->Btn_Logout->click();
        QCOMPARE(logout.count(), 1); // connected once however often laid out
        // The double click is built by hand and sent straight to a chosen widget. On the label it
        // calls for the master dialog, on the panel itself it does not, so two events give one
        // signal.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.ui->label_MasterMode, &dbl);
        QApplication::sendEvent(&w, &dbl);
        QCOMPARE(master.count(), 1);
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestOnlineWidgets)
#include "tst_online_widgets.moc"
