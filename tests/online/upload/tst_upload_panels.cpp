// The upload panels on their own: the hub's entries, the login panel's hint
// rules and button, the details panel's submit rule and share address, and
// the server panel's presses.

#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Upload texts by key - 2200: "U<key>".
QVector<QString> uploadTexts()
{
    // Gives 23 entries, for the keys 2200 to 2222, so entry 1 is "U2201" and a failed comparison
    // names the key that was shown.
    QVector<QString> t;
    for (int key = 2200; key <= 2222; ++key)
        t.append(QStringLiteral("U%1").arg(key));
    return t;
}

void focus(QWidget* w, QEvent::Type type)
{
    // The event is delivered straight to the widget, so its focus handling has run when this
    // returns, and the window need not be active for it.
    QFocusEvent e(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Each test builds a panel of its own, gives it a size and calls InitWidget before it touches a
// child widget. The panels are driven through their public children, and what they would tell the
// main window is read from signal spies, where sent[0][1] is the second argument of the first
// emission.
class TestUploadPanels : public QObject
{
    Q_OBJECT

private slots:
    // The rows that open a panel end inside the scroll contents, so their
    // arrow at the right end shows, also when the panels are scaled up.
    void rowArrowsStayInside_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("200 %") << 2.0;
    }
    void rowArrowsStayInside()
    {
        QFETCH(double, ratio);
        Note_ContentsUploadWidget hub;
        // Width and ratio grow together: at 200 % the hub is 480 wide and the details panel 670.
        hub.resize(int(240 * ratio), 600);
        hub.InitWidget(ratio, {}, uploadTexts(), QStringLiteral("Sans"), 13);
        Note_ContentsUploadInfoWidget info;
        info.resize(int(335 * ratio), 900);
        info.InitWidget(ratio, uploadTexts(), QStringLiteral("Sans"), 13);
        // Each button is paired with the panel that holds it, because the two panels have contents
        // of different widths.
        const QVector<std::pair<UploadPanelFrame*, QPushButton*>> rows = {
            {&hub, hub.Btn_Login},           {&hub, hub.Btn_Info},          {&info, info.Btn_ContentsSelect},
            {&info, info.Btn_LectureSelect}, {&info, info.Btn_TitleSelect}, {&info, info.Btn_DescriptSelect}};
        for (const auto& row : rows) {
            const int inside = row.first->scrollAreaWidgetContents->width();
            // The right edge of a QRect is x + width - 1, so a row that starts at 0 and fills the
            // contents ends one pixel inside, and the strict comparison holds.
            QVERIFY2(row.second->geometry().right() < inside,
                     qPrintable(QStringLiteral("%1 ends at %2 of %3")
                                    .arg(row.second->objectName())
                                    .arg(row.second->geometry().right())
                                    .arg(inside)));
            // Still the whole width a row had beside the scroll bar.
            QCOMPARE(row.second->x(), 0);
            QCOMPARE(row.second->width(), inside);
        }
    }

    void hubEntries()
    {
        Note_ContentsUploadWidget hub;
        hub.resize(240, 600);
        hub.InitWidget(1.0, {}, uploadTexts(), QStringLiteral("Sans"), 13);
        QCOMPARE(hub.Btn_Info->y(), 88);
        QCOMPARE(hub.Btn_Login->text(), QStringLiteral("U2201"));
        // The details entry starts out disabled and needs SetInfoBtnEnabled before its click below
        // can count.
        QVERIFY(!hub.Btn_Info->isEnabled());
        QSignalSpy login(&hub, &Note_ContentsUploadWidget::Signal_ContentsUploadLogin);
        hub.show();
        hub.SetInfoBtnEnabled(true);
        hub.Btn_Info->click();
        hub.Btn_Login->click();
        QCOMPARE(login.count(), 1);
        // The entries exclude each other: Btn_Info was clicked first, and after the click on
        // Btn_Login it must not be checked.
        QVERIFY(hub.Btn_Login->isChecked() && !hub.Btn_Info->isChecked());
        // Hiding clears the checks and returns the list to its top, so no old state shows at the
        // next opening.
        hub.hide();
        QVERIFY(!hub.Btn_Login->isChecked() && !hub.Btn_Info->isChecked());
        QCOMPARE(hub.Scroll_Area->verticalScrollBar()->value(), 0);
    }

    void loginHintsAndButton()
    {
        Note_ContentsUploadLoginWidget panel;
        panel.resize(335, 600);
        panel.InitWidget(1.0, uploadTexts(), QStringLiteral("Sans"), 13);
        const QString idHint = QStringLiteral("U2202");
        const QString pwHint = QStringLiteral("U2203");
        QSignalSpy sent(&panel, &Note_ContentsUploadLoginWidget::Signal_IStreamLogin);
        QCOMPARE(panel.lineEdit_ID->text(), idHint);
        // A hint must be readable, so the field shows plain characters until it gets the focus.
        QCOMPARE(panel.lineEdit_PW->echoMode(), QLineEdit::Normal);

        // Either field on its hint: nothing goes out.
        panel.lineEdit_ID->setText(QStringLiteral("me"));
        panel.Btn_Login->click();
        QCOMPARE(sent.count(), 0);
        // Focus clears a hint and hides the password, even over typed text.
        focus(panel.lineEdit_PW, QEvent::FocusIn);
        QCOMPARE(panel.lineEdit_PW->text(), QString());
        QCOMPARE(panel.lineEdit_PW->echoMode(), QLineEdit::Password);
        panel.lineEdit_PW->setText(QStringLiteral("pw"));
        // The field holds "pw" now, so losing and regaining the focus may neither clear it nor
        // bring the hint back; the login sent below still has to carry it.
        focus(panel.lineEdit_PW, QEvent::FocusOut);
        focus(panel.lineEdit_PW, QEvent::FocusIn);
        QCOMPARE(panel.lineEdit_PW->echoMode(), QLineEdit::Password);
        panel.Btn_Login->click();
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent[0][0].toString(), QStringLiteral("me"));
        QCOMPARE(sent[0][1].toString(), QStringLiteral("pw"));
        // Sending the login leaves the button's text alone; it changes when SetLoginState(true) is
        // called.
        QCOMPARE(panel.Btn_Login->text(), QStringLiteral("U2204"));

        // Logged in, the button logs out and puts the hints back.
        panel.SetLoginState(true);
        QCOMPARE(panel.Btn_Login->text(), QStringLiteral("U2205"));
        panel.Btn_Login->click();
        QCOMPARE(sent.count(), 2);
        // A logout uses the same signal as a login, with the word "logout" in both arguments in
        // place of the ID and password.
        QCOMPARE(sent[1][0].toString(), QStringLiteral("logout"));
        QCOMPARE(sent[1][1].toString(), QStringLiteral("logout"));
        QCOMPARE(panel.lineEdit_ID->text(), idHint);
        QCOMPARE(panel.lineEdit_PW->text(), pwHint);
        QCOMPARE(panel.lineEdit_PW->echoMode(), QLineEdit::Normal);
        QCOMPARE(panel.Btn_Login->text(), QStringLiteral("U2204"));

        // Under the button the panel says whether the password goes encrypted;
        // until told otherwise, that it does not.
        QCOMPARE(panel.label_Connection->text(), QStringLiteral("U2222"));
        panel.SetConnectionEncrypted(true);
        QCOMPARE(panel.label_Connection->text(), QStringLiteral("U2221"));
        panel.SetConnectionEncrypted(false);
        QCOMPARE(panel.label_Connection->text(), QStringLiteral("U2222"));

        // An emptied password field that loses the focus shows its hint in clear.
        focus(panel.lineEdit_PW, QEvent::FocusIn);
        focus(panel.lineEdit_PW, QEvent::FocusOut);
        QCOMPARE(panel.lineEdit_PW->text(), pwHint);
        QCOMPARE(panel.lineEdit_PW->echoMode(), QLineEdit::Normal);
        // An empty ID brings the hint back instead of leaving the field blank, which is what
        // happens when no ID was saved.
        panel.SetID(QString());
        QCOMPARE(panel.lineEdit_ID->text(), idHint);
    }

    void detailsSubmitAndShare()
    {
        Note_ContentsUploadInfoWidget panel;
        panel.resize(335, 700);
        panel.InitWidget(1.0, uploadTexts(), QStringLiteral("Sans"), 13);
        // The panel hands over a path with its query, and this function puts the scheme and host
        // in front, so the panel itself needs to know no host.
        panel.SetShareUrlMaker(
            [](const QString& p) { return QUrl(QStringLiteral("https://share.test") + p); });
        QSignalSpy upload(&panel, &Note_ContentsUploadInfoWidget::Signal_IStreamUpload);
        QVERIFY(!panel.Btn_LectureSelect->isEnabled());

        // The label shows just the file's name, while the full path is kept for the upload signal
        // and contentsFile().
        panel.SetContentsFile(QStringLiteral("/data/week/lesson.qdc"));
        QCOMPARE(panel.label_Contents->text(), QStringLiteral("lesson.qdc"));
        QVERIFY(!panel.Btn_Submit->isEnabled()); // the title still shows its placeholder
        // A label sends no signal when its text is set, so the submit rule has to be run by hand
        // after each change. An empty title blocks the button just as the placeholder does.
        panel.label_TitleData->setText(QString());
        panel.OptSubmitEnableCheck();
        QVERIFY(!panel.Btn_Submit->isEnabled());
        panel.label_TitleData->setText(QStringLiteral("Math"));
        panel.OptSubmitEnableCheck();
        QVERIFY(panel.Btn_Submit->isEnabled());

        // Even with category 7 set, the second argument of the upload signal is expected to be
        // empty.
        panel.OptSetUploadCategory(QStringLiteral("7"));
        panel.Btn_Submit->click();
        QCOMPARE(upload.count(), 1);
        QCOMPARE(upload[0][0].toString(), QStringLiteral("/data/week/lesson.qdc"));
        QCOMPARE(upload[0][1].toString(), QString());
        QCOMPARE(upload[0][3].toString(), QString()); // the description's placeholder is not sent
        // The submit turns its own button off, which keeps a second click from sending the same
        // upload again; after a valid share text it is on once more.
        QVERIFY(!panel.Btn_Submit->isEnabled());

        // A share text needs exactly three parts between slashes. Two or four leave the address
        // empty and the share button off.
        for (const char* text : {"a/b", "a/b/c/d"}) {
            panel.SetShareUrl(QLatin1String(text));
            QVERIFY(panel.lineEdit_URL->text().isEmpty());
            QVERIFY(!panel.Btn_Facebook->isEnabled());
        }
        panel.SetShareUrl(QStringLiteral("a/b/c"));
        // Of a/b/c the first two parts are joined by an exclamation mark; the third does not
        // appear in the address.
        QCOMPARE(panel.lineEdit_URL->text(), QStringLiteral("https://share.test/front_end/player/?ist=a!b"));
        QVERIFY(panel.Btn_Facebook->isEnabled());
        QVERIFY(panel.Btn_Submit->isEnabled());

        panel.ResetUploadInfo();
        // The reset puts texts 2207 and 2219 into the label but keeps the path, so contentsFile()
        // still returns a file while the submit button is off.
        QCOMPARE(panel.label_Contents->text(), QStringLiteral("U2207(U2219)"));
        QCOMPARE(panel.contentsFile(), QStringLiteral("/data/week/lesson.qdc"));
        QVERIFY(!panel.Btn_Submit->isEnabled() && !panel.Btn_Facebook->isEnabled());
    }

    void serverPanelPresses()
    {
        QVector<QString> config(129);
        Note_ContentsUploadSetWidget panel;
        panel.resize(335, 600);
        panel.InitWidget(1.0, config, QStringLiteral("Sans"), 13);
        panel.SetServer(QStringLiteral("host.example"));
        panel.SetPort(QStringLiteral("5555"));
        panel.show();
        QSignalSpy input(&panel, &Note_ContentsUploadSetWidget::Signal_InputWidget);
        // The clicks go to the panel itself, so a label's place inside the scroll area has to be
        // moved by the area's own position to hit it.
        const QPoint top = panel.Scroll_Area->pos();
        QTest::mouseClick(&panel, Qt::LeftButton, {}, top + panel.label_PortData->geometry().center());
        QCOMPARE(input.count(), 1);
        // The signal carries the label that was pressed, which tells the receiver where the
        // entered value belongs.
        QCOMPARE(input[0][1].value<QLabel*>(), panel.label_PortData);
        // A press 30 pixels below the port label meets no field: the count stays at 1 and the port
        // keeps its text.
        QTest::mouseClick(&panel, Qt::LeftButton, {},
                          top + QPoint(40, panel.label_PortData->geometry().bottom() + 30));
        QCOMPARE(input.count(), 1);
        QCOMPARE(panel.GetPort(), QStringLiteral("5555"));
    }
};

// The panels are widgets and need a full QApplication, which this macro creates.
QTEST_MAIN(TestUploadPanels)
#include "tst_upload_panels.moc"
