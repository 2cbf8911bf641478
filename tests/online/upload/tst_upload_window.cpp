// Uploading in the real main window: the hub from the menu, the login on a
// fake content server, a 1,000,000-byte upload checked by hash, the ways an
// upload fails, and the content service's request chain against a local
// HTTPS server.

#include "mainwindow/Note_MainDialog.h"

#include "online/input/Note_InputWidget.h"
#include "online/upload/ContentServerClient.h"
#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "online/web/OnlineSettings.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/online/TestHttpsServer.h"
#include "tests/online/upload/FakeContentServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

using namespace online::upload;

// Pages the program hands to the browser.
class UploadBrowser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // The desktop services call this slot by its name, so the name "open" and the QUrl argument
    // must match the registration in initTestCase. The address is recorded and no browser starts.
    void open(const QUrl& url) { opened.append(url); }
};

// Every message box's title and text, taken as it is shown (before the test
// window's guard closes it).
class MessageCatcher : public QObject
{
public:
    // One "title|text" entry for each box shown, in order. Tests often compare the whole list, so
    // an unexpected second box fails them as well.
    QStringList seen;
    // The filter on the application sees the events of its widgets from now on, so a catcher has
    // to exist before the step that may show a box.
    MessageCatcher() { qApp->installEventFilter(this); }
    ~MessageCatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
                // The box is answered on the next turn of the event loop, since ending it inside
                // its own show event would be too early. Passing the box as context drops the call
                // if it is deleted first.
                QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
            }
        // The event is watched and not consumed, so the box still appears in the normal way.
        return false;
    }
};

// Warnings that the password goes unencrypted, over the whole run.
int g_plainWarnings = 0;
// The handler that was installed before; messages are passed on to it, so counting does not
// swallow them.
QtMessageHandler g_previousHandler = nullptr;
// Recognises the warning by a piece of its text, so rewording the warning in the program means
// changing the words here too. The total is read by loginPanelShowsTheEncryption.
void countPlainWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("password goes as plain text")))
        ++g_plainWarnings;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// One main window, one HTTPS server and one directory serve all tests, and Qt Test runs the slots
// in the order they are declared. State therefore carries over: the count of password warnings,
// for example, depends on the logins of earlier tests. A test that talks to the content server
// starts a FakeContentServer of its own and enters its address with pointAt. Settings that a test
// replaces are put back with useSettings(nullptr), so that the next test finds the usual ones.
class TestUploadWindow : public QObject
{
    Q_OBJECT

    TestHttpsServer web;
    // Registered by address as the handler for https, so it has to live until cleanupTestCase
    // takes the registration back.
    UploadBrowser browser;
    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir dir;

    QString makeFile(const QString& name, qint64 size) { return makeUploadFile(dir.filePath(name), size); }
    static QByteArray sha256(const QString& path) { return fileSha256(path); }

    // Answers the input popup over `label` with `value` (or the row of a
    // category list) by pressing its OK label.
    void answerPopup(const QString& title, QLabel* label, int type, const QString& value, int row = -1)
    {
        // The popup is tied to the label, which receives the value on OK. Type 1 takes a line of
        // text, as for title and description; another type, such as 3 for the category, takes the
        // list, where row counts and value is ignored.
        w->OptInputWidget(title, label, w->ContentsUploadInfoWidget->geometry(), type);
        QVERIFY(w->InputWidget->isVisible());
        if (type == 1)
            w->InputWidget->lineEdit_Data->setText(value);
        else
            w->InputWidget->listWidget_Category->setCurrentRow(row);
        // The click goes to the popup at the centre of the OK label, because the popup itself
        // works out which label was pressed.
        QTest::mouseClick(w->InputWidget, Qt::LeftButton, {}, w->InputWidget->label_Ok->geometry().center());
        QTRY_VERIFY(!w->InputWidget->isVisible());
    }

    void pointAt(FakeContentServer& s)
    {
        // The address is typed into the server panel and not written to the settings, so the login
        // has to take it from there. Call this after the server has started, when its port is
        // known.
        w->ContentsUploadSetWidget->SetServer(QStringLiteral("127.0.0.1"));
        w->ContentsUploadSetWidget->SetPort(QString::number(s.serverPort()));
    }

    void loginThroughPanel(const QString& id, const QString& pw)
    {
        auto* login = w->ContentsUploadLoginWidget.get();
        // The texts are set without focus events, which is enough here because they differ from
        // the hints; a field still on its hint would keep the login from being sent.
        login->lineEdit_ID->setText(id);
        login->lineEdit_PW->setText(pw);
        login->Btn_Login->click();
    }

    // Login, file, title and description, then submit.
    void prepareAndSubmit(const QString& file, const QString& title, const QString& description)
    {
        // Entering the title through the popup also renews the submit rule, so no call to
        // OptSubmitEnableCheck is needed. A failed check inside this helper leaves the helper and
        // not the test that called it.
        auto* info = w->ContentsUploadInfoWidget.get();
        info->SetContentsFile(file);
        answerPopup(QStringLiteral("title"), info->label_TitleData, 1, title);
        // A null text skips the popup and leaves the description untouched; an empty text that is
        // not null would still be entered.
        if (!description.isNull())
            answerPopup(QStringLiteral("description"), info->label_DescriptData, 1, description);
        QVERIFY(info->Btn_Submit->isEnabled());
        info->Btn_Submit->click();
    }

    bool uploadEnded() const
    {
        // An upload is over when all of these agree: nothing is being sent, the window accepts
        // input and neither progress popup shows. Tests poll this, as the signs need not change at
        // the same moment.
        return !w->Upload().uploading() && w->isEnabled() && !w->ProgressWidget2->isVisible() &&
               !w->ProgressWidget2Top->isVisible();
    }

private slots:
    void initTestCase()
    {
        // Installed before the window is made, so that no password warning of the run escapes the
        // count.
        g_previousHandler = qInstallMessageHandler(countPlainWarnings);
        QVERIFY(web.start());
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        web.answer(QStringLiteral("/"), "service");
        w = makeTestWindow(this);
        // The path of the online settings is derived from the window's configuration file, so the
        // window has to exist before they can be written.
        const QString ini = online::OnlineSettings::fileBeside(w->Settings().paths().m_config_file);
        web.writeOnlineSettings(ini);
        {
            // The settings object lives in a block of its own: its destructor writes the values to
            // disk, so the file is complete before the session is told to use it.
            QSettings s(ini, QSettings::IniFormat);
            s.beginGroup(QStringLiteral("Online"));
            s.setValue(QStringLiteral("ContentHostSite0"), web.host());
            s.setValue(QStringLiteral("ContentPortSite0"), web.serverPort());
            s.setValue(QStringLiteral("ContentHostSite1"), web.host());
            s.setValue(QStringLiteral("ContentPortSite1"), web.serverPort());
            // This host is never looked up here; share addresses are compared as text or caught by
            // the browser object.
            s.setValue(QStringLiteral("ShareHost"), QStringLiteral("share.test"));
            // A connection attempt may take 10 seconds. The "no server" row waits up to 20 for its
            // message and so outlasts this limit.
            s.setValue(QStringLiteral("ContentServerConnectTimeoutMs"), 10000);
        }
        // A null pointer selects the session's own settings over a replacement made by a test.
        w->Session().useSettings(nullptr);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase()
    {
        // The window goes first, while the server, the browser object and the directory it worked
        // with still exist.
        w.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void settingsReachThePanels()
    {
        w->Settings().setAccountField(&ConfigInfo::Server, QStringLiteral("upload.example"));
        w->Settings().setAccountField(&ConfigInfo::Port, QStringLiteral("6000"));
        w->Settings().setAccountField(&ConfigInfo::SaveID, 1);
        w->Settings().setAccountField(&ConfigInfo::ID, QString());
        // Changing the account fields is not enough; this call carries them over to the panels.
        w->SetUploadPanelsConfigData();
        QCOMPARE(w->ContentsUploadSetWidget->GetServer(), QStringLiteral("upload.example"));
        QCOMPARE(w->ContentsUploadSetWidget->GetPort(), QStringLiteral("6000"));
        // An empty saved ID shows the field's hint.
        QCOMPARE(w->ContentsUploadLoginWidget->lineEdit_ID->text(), w->text(LangGroup::Upload, 2202));
        // The settings hub's entry opens the server panel beside it.
        emit w->ConfigWidget->Signal_ContentsUploadSet();
        QTRY_VERIFY(w->ContentsUploadSetWidget->isVisible());
        // The same signal a second time closes the panel again.
        emit w->ConfigWidget->Signal_ContentsUploadSet();
        QTRY_VERIFY(!w->ContentsUploadSetWidget->isVisible());
    }

    void uploadFromTheMenu()
    {
        FakeContentServer s;
        s.splitWrites = 2;
        QVERIFY(s.start());
        pointAt(s);
        // Created ahead of the first step, so that an unexpected box during menu or login would
        // show up in the comparison after the upload.
        MessageCatcher messages;

        // Menu, hub, login panel.
        w->OptMenu();
        QTRY_VERIFY(w->MenuWidget->isVisible());
        QVERIFY(w->MenuWidget->entry(QStringLiteral("Btn_Upload"))->isVisible());
        w->MenuWidget->entry(QStringLiteral("Btn_Upload"))->click();
        QTRY_VERIFY(w->ContentsUploadWidget->isVisible());
        QVERIFY(!w->ContentsUploadWidget->Btn_Info->isEnabled());
        w->ContentsUploadWidget->Btn_Login->click();
        QTRY_VERIFY(w->ContentsUploadLoginWidget->isVisible());
        QVERIFY(w->ContentsUploadWidget->Btn_Login->isChecked());

        loginThroughPanel(QStringLiteral("teacher"), QStringLiteral("pw1"));
        // The answer to the login arrives over a connection, so the name is waited for. Once it
        // shows, the details entry and the button's logout text must be in place too and are
        // checked without waiting.
        QTRY_COMPARE(w->ContentsUploadWidget->label_loginID->text(), QStringLiteral("teacher"));
        QVERIFY(w->ContentsUploadWidget->Btn_Info->isEnabled());
        QCOMPARE(w->ContentsUploadLoginWidget->Btn_Login->text(), w->text(LangGroup::Upload, 2205));
        // ID and password travel in one text, joined by a semicolon.
        QCOMPARE(s.packets.first().text, QStringLiteral("teacher;pw1"));
        // An accepted login is followed by exactly one further record from the client, which can
        // reach the server a little after the hub has changed.
        QTRY_COMPARE(s.count(kAfterLogin), 1);

        // The categories reach the input popup; choosing one stores its code.
        QTRY_COMPARE(w->InputWidget->listWidget_Category->count(), 2);
        // The details open with the last recording.
        const QString recorded = makeFile(QStringLiteral("recorded.qdc"), 1000);
        // Nothing has been chosen yet, so the details opened below have to offer this path.
        w->Recording().setContentsOutput(recorded, w->Rec().m_strQDC_filepath, w->Rec().m_strQDC_filename);
        w->ContentsUploadWidget->Btn_Info->click();
        QTRY_VERIFY(w->ContentsUploadInfoWidget->isVisible());
        QCOMPARE(w->ContentsUploadInfoWidget->contentsFile(), recorded);
        answerPopup(QStringLiteral("category"), w->ContentsUploadInfoWidget->label_Lecture, 3, QString(), 0);
        // The popup was answered with row 0, but what is stored is the category's code, 7, and not
        // the row.
        QCOMPARE(w->ContentsUploadInfoWidget->category(), QStringLiteral("7"));

        QSignalSpy status(w.get(), &Note_MainDialog::Signal_ProgressWidgetStatusWin);
        const QString file = makeFile(QStringLiteral("lesson.qdc"), 1000000);
        // Hash and time are taken before the upload, so the end of the test can show that the file
        // was read and not altered.
        const QByteArray sent = sha256(file);
        const QDateTime modified = QFileInfo(file).lastModified();
        // The language file's titles of the upload and of the recording's save.
        for (const auto& t :
             {std::make_tuple(LangGroup::Upload, 2212, "Uploading..."),
              std::make_tuple(LangGroup::Messages, 181, "Creating the recorded contents...")}) {
            QVector<QString>& list = w->list(std::get<0>(t));
            // The key is the language file's number and not a position, so it is translated first;
            // a negative result means there is no such entry. The list may still end before that
            // position, hence the resize to at + 1.
            const int at = LanguageTexts::indexOf(std::get<0>(t), std::get<1>(t));
            QVERIFY(at >= 0);
            if (list.size() <= at)
                list.resize(at + 1);
            list[at] = QString::fromLatin1(std::get<2>(t));
        }
        prepareAndSubmit(file, QStringLiteral("Math"), QStringLiteral("Week 3"));
        // The window is disabled as soon as the submit returns, which keeps the board out of reach
        // while the file goes.
        QVERIFY(!w->isEnabled());
        // The popup is a window of its own: its cancel works over the disabled window.
        QVERIFY(w->ProgressWidget2Top->isVisible() && w->ProgressWidget2Top->isEnabled());
        QVERIFY(w->ProgressWidget2Top->label_Cancel->isVisible());
        // Titled as an upload, not as the making of a recording's contents.
        QCOMPARE(w->ProgressWidget2Top->label_Title->text(), QStringLiteral("Uploading..."));
        // Both conditions are needed: the server can have all the bytes before the window has
        // handled the final answer and closed its popups.
        QTRY_VERIFY_WITH_TIMEOUT(s.fileBytes == 1000000 && uploadEnded(), 30000);

        // File name, an empty field, title and description. The second field is empty although
        // category 7 was chosen.
        QCOMPARE(s.ofType(kUploadInfo).first().text, QStringLiteral("lesson.qdc;;Math;Week 3"));
        // The header's value is the file's size in bytes.
        QCOMPARE(s.ofType(kFileHeader).first().value, 1000000);
        QCOMPARE(s.fileHash, sha256(file));
        QStringList texts;
        for (const QList<QVariant>& a : status) {
            texts << a[0].toString();
            // A status carries its text, the present value and the greatest one, and the present
            // value may not pass the greatest.
            QVERIFY(a[1].toInt() <= a[2].toInt());
        }
        const QStringList uploading = texts.filter(QStringLiteral("Uploading"));
        QVERIFY(!uploading.isEmpty());
        // The percentage must reach 100 before the closing text replaces it; otherwise the popup
        // would jump from a part of the file to the end.
        QCOMPARE(uploading.last(), QStringLiteral("Uploading (100%)"));
        QCOMPARE(texts.last(), QStringLiteral("Upload Complete!"));
        // Once the window is back, where the contents went.
        QTRY_COMPARE(messages.seen, QStringList{QStringLiteral(
                                        "Upload Complete|\"lesson.qdc\" was uploaded to the content server "
                                        "127.0.0.1.\nIt plays at "
                                        "https://share.test/front_end/player/?ist=key1!key2")});
        QCOMPARE(sha256(file), sent);
        QCOMPARE(QFileInfo(file).lastModified(), modified);

        // The player address and the share pages, over https with the keys
        // encoded.
        auto* info = w->ContentsUploadInfoWidget.get();
        QCOMPARE(info->lineEdit_URL->text(),
                 QStringLiteral("https://share.test/front_end/player/?ist=key1!key2"));
        QVERIFY(info->Btn_Kakaotalk->isEnabled());
        // The first two parts are the keys. A space, & and # become %20, %26 and %23, because a
        // bare & would begin another query field and a bare # would end the query. The joining
        // exclamation mark stays as it is.
        info->SetShareUrl(QStringLiteral("k 1/k&2#/x"));
        info->Btn_Twitter->click();
        QCOMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened.last().toString(QUrl::FullyEncoded),
                 QStringLiteral("https://share.test/front_end/api/twitter_send.php?ist=k%201!k%262%23"));

        // A description never entered goes as an empty text.
        s.doneText = QStringLiteral("a/b/c");
        // The reset brings the placeholders back but keeps this file, so the title has to be
        // entered anew and the description stays unentered.
        info->SetContentsFile(file);
        info->ResetUploadInfo();
        prepareAndSubmit(file, QStringLiteral("Again"), QString());
        // The byte count could still be the 1000000 of the first upload, so the second file header
        // is asked for as well.
        QTRY_VERIFY_WITH_TIMEOUT(s.count(kFileHeader) == 2 && s.fileBytes == 1000000 && uploadEnded(), 30000);
        QCOMPARE(s.ofType(kUploadInfo).last().text, QStringLiteral("lesson.qdc;;Again;"));

        // Logout: the logout record, the hub and details panels reset.
        w->ContentsUploadLoginWidget->Btn_Login->click();
        QTRY_COMPARE(s.count(kLogout), 1);
        QCOMPARE(w->ContentsUploadWidget->label_loginID->text(), QString());
        QVERIFY(!w->ContentsUploadWidget->Btn_Info->isEnabled());
        QVERIFY(!info->Btn_Submit->isEnabled());
        // Logging out turns the submit button off but does not forget the chosen file.
        QCOMPARE(info->contentsFile(), file);
        // Two uploads gave two completion boxes, and the logout adds none.
        QCOMPARE(messages.seen.size(), 2);
        QCOMPARE(sha256(file), sent);
    }

    void failuresLeaveTheWindowUsable_data()
    {
        // Each row names one fault, which the test turns into a setting of the fake server or a
        // step with the file, and the box expected for it as "title|text".
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("login refused") << "login"
                                       << "Login Failure|login failure";
        QTest::newRow("file refused") << "refuse"
                                      << "Upload Failure|file upload fail";
        QTest::newRow("disconnect") << "drop"
                                    << "Transfer Error|fail to file transfer";
        QTest::newRow("count one short") << "short"
                                         << "Transfer Error|fail to file transfer";
        QTest::newRow("file gone") << "gone"
                                   << "File Open Error|Error file can't be opened";
        QTest::newRow("no server") << "closed"
                                   << "Information|Fail to Connect Server [127.0.0.1]";
    }
    void failuresLeaveTheWindowUsable()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        FakeContentServer s;
        s.acceptLogin = failure != QLatin1String("login");
        s.refuseFile = failure == QLatin1String("refuse");
        // The connection breaks after 200000 of the file's 3000000 bytes, so in the middle of the
        // transfer.
        s.dropAfterFileBytes = failure == QLatin1String("drop") ? 200000 : -1;
        // The final record reports one byte too few, and the client must treat that as a failed
        // transfer although the connection held.
        s.doneCountDelta = failure == QLatin1String("short") ? -1 : 0;
        QVERIFY(s.start());
        pointAt(s);
        // The server was started and is closed again, so the panel holds a real port on which
        // nothing listens any more.
        if (failure == QLatin1String("closed"))
            s.close();
        MessageCatcher messages;
        w->OptIStreamLogin(QStringLiteral("teacher"), QStringLiteral("pw"));
        // These two rows end at the login; there is no upload to follow.
        if (failure == QLatin1String("login") || failure == QLatin1String("closed")) {
            QTRY_VERIFY_WITH_TIMEOUT(!messages.seen.isEmpty(), 20000);
            QCOMPARE(messages.seen.first(), message);
            QVERIFY(!w->ContentsUploadWidget->Btn_Info->isEnabled());
            QVERIFY(w->isEnabled());
            return;
        }
        QTRY_VERIFY(w->ContentsUploadWidget->Btn_Info->isEnabled());
        const QString file = makeFile(QStringLiteral("fail.qdc"), 3000000);
        auto* info = w->ContentsUploadInfoWidget.get();
        info->SetContentsFile(file);
        answerPopup(QStringLiteral("title"), info->label_TitleData, 1, QStringLiteral("T"));
        // The file disappears after it was chosen and the button enabled, so the error has to be
        // found when the submit opens it. No file header may reach the server then.
        if (failure == QLatin1String("gone"))
            QFile::remove(file);
        info->Btn_Submit->click();
        QTRY_VERIFY_WITH_TIMEOUT(!messages.seen.isEmpty(), 30000);
        QCOMPARE(messages.seen.first(), message);
        QTRY_VERIFY(uploadEnded());
        // One failure gives one box, even where the connection closes as a consequence of it.
        QCOMPARE(messages.seen.size(), 1);
        QVERIFY(info->lineEdit_URL->text().isEmpty());
        if (failure == QLatin1String("gone"))
            QCOMPARE(s.count(kFileHeader), 0);
        // The same values may be submitted again.
        QVERIFY(info->Btn_Submit->isEnabled());
        // A lost connection takes the login with it, so the details entry closes. After the other
        // failures the user is still logged in and can go on.
        QCOMPARE(w->ContentsUploadWidget->Btn_Info->isEnabled(), failure != QLatin1String("drop"));
        w->OptIStreamLogin(QStringLiteral("logout"), QStringLiteral("logout"));
    }

    // A server that accepts the login and then stays silent, and the
    // popup's cancel: the upload ends with the failure message within the
    // limit, the window comes back and the board is as it was.
    void stalledUploadGivesTheWindowBack_data()
    {
        QTest::addColumn<QString>("stall");
        QTest::newRow("no answer to the upload information") << "info";
        QTest::newRow("no done record after the file") << "done";
        QTest::newRow("server stops reading the file") << "reading";
        QTest::newRow("cancel while waiting") << "cancel";
        QTest::newRow("cancel while the file goes") << "cancel file";
    }
    void stalledUploadGivesTheWindowBack()
    {
        QFETCH(QString, stall);
        // In these two rows the server stops inside the file; in the others it falls silent before
        // the file starts or after it has ended.
        const bool midFile = stall == QLatin1String("reading") || stall == QLatin1String("cancel file");
        FakeContentServer s;
        s.silentOnUploadInfo = stall == QLatin1String("info") || stall == QLatin1String("cancel");
        s.silentOnDone = stall == QLatin1String("done");
        // More than the connection's buffers hold, so the sender must wait for the reader.
        const qint64 size = midFile ? 64 * 1024 * 1024 : 300000;
        // The server takes 1 MiB of the 64 and then stops reading, so the sender is stuck with
        // most of the file still to go.
        if (midFile)
            s.stallAfterFileBytes = 1024 * 1024;
        QVERIFY(s.start());
        pointAt(s);
        const int limitMs = 3000;
        // A copy of the present settings with one limit changed, so the hosts and ports written in
        // initTestCase stay valid.
        auto limited = std::make_shared<online::OnlineSettings>(w->Online());
        limited->contentServerAnswerTimeoutMs = limitMs;
        w->Session().useSettings(limited);
        MessageCatcher messages;
        w->OptIStreamLogin(QStringLiteral("teacher"), QStringLiteral("pw"));
        QTRY_VERIFY(w->ContentsUploadWidget->Btn_Info->isEnabled());

        // The board's note count and its save flag are noted now and compared after the failed
        // upload, which must leave both alone.
        const int notes = w->Board().state().m_note_datas.size();
        const bool unsaved = w->Board().state().is_save_proj;
        auto* info = w->ContentsUploadInfoWidget.get();
        const QString file = makeFile(QStringLiteral("stall.qdc"), size);
        const QByteArray hash = sha256(file);
        info->SetContentsFile(file);
        answerPopup(QStringLiteral("title"), info->label_TitleData, 1, QStringLiteral("T"));
        QSignalSpy status(w.get(), &Note_MainDialog::Signal_ProgressWidgetStatusWin);
        info->Btn_Submit->click();
        QVERIFY(!w->isEnabled());
        QElapsedTimer waited;
        waited.start();
        if (midFile) {
            // The popup follows the bytes that went, until the server stops taking them.
            QTRY_VERIFY_WITH_TIMEOUT(s.fileBytes >= s.stallAfterFileBytes, 20000);
            QTRY_VERIFY(!status.isEmpty() &&
                        status.last()[0].toString().startsWith(QLatin1String("Uploading")));
            // The popup's value counts bytes: it has to be above 0, as a part has gone, and below
            // 67108864, as the server has stopped.
            const qint64 shown = status.last()[1].toLongLong();
            QVERIFY2(shown > 0 && shown < size, qPrintable(QString::number(shown)));
            // The clock starts again here, because the time spent on sending the first part is not
            // part of the wait under test.
            waited.restart();
        }
        if (stall == QLatin1String("cancel file")) {
            Note_ProgressWidget2* popup = w->ProgressWidget2Top;
            QVERIFY(popup->label_Cancel->isVisible());
            // The file is still stuck in the sender at this moment, so the cancel cannot wait for
            // outstanding bytes to go out first.
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->label_Cancel->geometry().center());
            // At once: the connection is closed before anything else is waited for.
            QVERIFY(!w->Uploader().isConnected());
        } else if (stall == QLatin1String("cancel")) {
            // The cancel is pressed once the server holds the upload information, so it falls into
            // the wait for an answer that will not come.
            QTRY_COMPARE(s.count(kUploadInfo), 1);
            Note_ProgressWidget2* popup = w->ProgressWidget2Top;
            QVERIFY(popup->label_Cancel->isVisible());
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->label_Cancel->geometry().center());
        } else if (stall == QLatin1String("done")) {
            QTRY_VERIFY_WITH_TIMEOUT(s.fileBytes == 300000, 20000);
            // The answer limit matters from the end of the file onwards, so the time before that
            // is left out.
            waited.restart();
        }
        // The box may take up to 4 * 3000 ms to appear, but the check after it wants less than
        // 9000 ms on the clock, which is three times the answer limit.
        QTRY_VERIFY_WITH_TIMEOUT(!messages.seen.isEmpty(), 4 * limitMs);
        QVERIFY2(waited.elapsed() < 3 * limitMs, qPrintable(QString::number(waited.elapsed())));
        const QString kept = QStringLiteral("The file on this computer has not been changed.");
        // Both cancel rows begin with "cancel" and share one message. The rest name the limit in
        // seconds, so 3000 ms reads as 3, with a no-break space before the unit.
        const QString expected =
            stall.startsWith(QLatin1String("cancel"))
                ? QStringLiteral(
                      "Upload Cancelled|The upload was cancelled before the whole file had gone. ") +
                      kept
                : QStringLiteral(
                      "Transfer Error|The content server 127.0.0.1 stopped answering: nothing came back "
                      "for 3\u00a0s, so the upload was stopped. ") +
                      kept;
        QCOMPARE(messages.seen, QStringList{expected});
        QTRY_VERIFY(uploadEnded());
        // A file stopped halfway must not have arrived whole. The 300000-byte file may have, as it
        // does in the row without a done record.
        QVERIFY(s.fileBytes < size || !midFile);
        QCOMPARE(sha256(file), hash);
        QCOMPARE(w->Board().state().m_note_datas.size(), notes);
        QCOMPARE(w->Board().state().is_save_proj, unsaved);
        // The connection went with the upload; the details may be sent again
        // after a new login.
        QVERIFY(!w->ContentsUploadWidget->Btn_Info->isEnabled());
        QVERIFY(info->Btn_Submit->isEnabled());
        if (midFile && s.lastSocket()) {
            // The server reads again and finds the connection closed, short of the file.
            s.stallAfterFileBytes = -1;
            // In Qt a read buffer size of 0 means no limit, so the socket takes in what is still
            // waiting and can then notice that the other side has closed.
            s.lastSocket()->setReadBufferSize(0);
        }
        // The server has to see exactly one closed connection, which shows that the client let go
        // of it and did not just hide the popup.
        QTRY_COMPARE(s.closedConnections, 1);
        QVERIFY(s.fileBytes < size || !midFile);
        w->Session().useSettings(nullptr);
    }

    // The login panel says whether the password goes encrypted; the log
    // said it once, however many plain logins this run made.
    void loginPanelShowsTheEncryption()
    {
        // The count is 1 for all plain logins so far, so this needs an earlier test to have logged
        // in and fails when run alone.
        QCOMPARE(g_plainWarnings, 1);
        for (const bool tls : {false, true}) {
            auto settings = std::make_shared<online::OnlineSettings>(w->Online());
            settings->contentServerTls = tls;
            w->Session().useSettings(settings);
            // The panel takes up the encryption state when it opens, so the settings are replaced
            // before this call.
            w->OptContentsUploadLoginWidget();
            QCOMPARE(w->ContentsUploadLoginWidget->showsEncrypted(), tls);
            QVERIFY(
                w->ContentsUploadLoginWidget->label_Connection->isVisibleTo(w->ContentsUploadLoginWidget));
            // Closes the panel so that the next round opens it afresh with the other setting.
            w->Widget_Clear(QString());
        }
        w->Session().useSettings(nullptr);
    }

    // An older file the user chooses after the details offered the last
    // recording stays chosen when they open again; a new recording is
    // offered once.
    void chosenFileStaysUntilANewRecording()
    {
        auto* info = w->ContentsUploadInfoWidget.get();
        const QString older = makeFile(QStringLiteral("last-year.qdc"), 100);
        {
            QFile f(older);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // A date 300 days back rules out that the file is kept for being the newer one; it can
            // stay only because it was chosen.
            QVERIFY(
                f.setFileTime(QDateTime::currentDateTime().addDays(-300), QFileDevice::FileModificationTime));
        }
        w->Recording().setContentsOutput(makeFile(QStringLiteral("today.qdc"), 100), w->Rec().m_strQDC_filepath, w->Rec().m_strQDC_filename);
        // The open panels are closed first, because the file to offer is decided when the details
        // open.
        const auto reopen = [this] {
            w->Widget_Clear(QString());
            w->OptContentsUploadInfoWidget();
        };
        reopen();
        // This recording has not been offered before, so it replaces the file an earlier test left
        // in the panel.
        QCOMPARE(info->contentsFile(), w->Rec().m_strQDC_fullpath);
        info->SetContentsFile(older);
        reopen();
        // The last recording is the same as at the previous opening, so the user's older file is
        // kept.
        QCOMPARE(info->contentsFile(), older);
        w->Recording().setContentsOutput(makeFile(QStringLiteral("later-today.qdc"), 100), w->Rec().m_strQDC_filepath, w->Rec().m_strQDC_filename);
        reopen();
        // The path of the last recording has changed, so it is offered again and the older file
        // gives way.
        QCOMPARE(info->contentsFile(), w->Rec().m_strQDC_fullpath);
        w->Widget_Clear(QString());
    }

    void refusedBeforeSending()
    {
        MessageCatcher messages;
        // Neither call needs a login or a connection, since both are refused beforehand. The
        // second is stopped by its 1100-letter description, more than the 1024 units a record's
        // text can hold, and the file /x/a.qdc need not exist for that.
        w->OptIStreamUpload(QString(), QString(), QStringLiteral("t"), QString());
        w->OptIStreamUpload(QStringLiteral("/x/a.qdc"), QString(), QStringLiteral("t"),
                            QString(1100, QLatin1Char('d')));
        QCOMPARE(messages.seen,
                 (QStringList{QStringLiteral("File Select Error|not select file"),
                              QStringLiteral("Upload Error|title and description are too long")}));
        QVERIFY(uploadEnded());
    }

    void contentServiceChain()
    {
        const QString qdc = makeFile(QStringLiteral("rec.qdc"), 5000);
        w->Recording().setContentsOutput(qdc, w->Rec().m_strQDC_filepath, w->Rec().m_strQDC_filename);
        // These two account values come back in the upload form: 42 as mb_no, and language 2 as
        // "ja" in user_lang.
        w->Settings().setAccountField(&ConfigInfo::UserIdx, 42);
        w->Settings().setLanguage(2);
        web.answer(QStringLiteral("/quenda/folder.php"),
                   R"([{"name":"A","no":11},{"name":"B","no":12},{"name":"C","no":13}])");
        // The answer holds two values: c77 goes on into the upload's code field, and l88 is kept
        // as the contents link.
        web.answer(QStringLiteral("/quenda/contentLink.php"), "ok|c77,l88");
        web.answer(QStringLiteral("/quenda/qdc.php"), "ok|cid5");
        web.answer(QStringLiteral("/quenda/token.php"), "ok|secret-token");
        web.answer(QStringLiteral("/quenda/vimeo.php"), "ok");
        web.clearRequests();
        w->OptFolderList();
        QVERIFY(web.waitFor(QStringLiteral("/quenda/folder.php"), 1));
        // The numbers are kept in the order of the answer. The next call refers to folders by
        // position, so it has to wait until they are here.
        QTRY_COMPARE(w->Upload().m_listFolderNo, (QStringList{"11", "12", "13"}));
        // The list at the end holds positions in the folder list: "2" is folder 13 and "0" is
        // folder 11, while "9" lies beyond the three folders and is dropped. The form's folder
        // field therefore reads "13,11", in the order given.
        w->OptContentsUploadLink(0, 3, QStringLiteral("qdc"), QStringLiteral("Titel \u00e9"),
                                 QStringLiteral("D"), QStringLiteral("pw"),
                                 {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("9")});
        // This is the last request of the chain, so once it has come in the others are recorded
        // too.
        QVERIFY(web.waitFor(QStringLiteral("/quenda/vimeo.php"), 1));
        QStringList paths;
        for (const RecordedRequest& r : web.requests())
            paths << r.path;
        QCOMPARE(paths, (QStringList{"/quenda/folder.php", "/quenda/contentLink.php", "/quenda/qdc.php",
                                     "/quenda/token.php", "/quenda/vimeo.php"}));
        QCOMPARE(w->Upload().m_strContentsLink, QStringLiteral("l88"));
        const RecordedRequest up = web.requests(QStringLiteral("/quenda/qdc.php")).first();
        // The names are compared in order, with the file at the end; the check of its name relies
        // on that by taking the last part.
        QCOMPARE(up.names(), (QStringList{"mb_no", "className", "introduce", "folder", "open", "pwd",
                                          "user_lang", "code", "file"}));
        QCOMPARE(up.value("mb_no"), QByteArray("42"));
        QCOMPARE(up.value("className"), QStringLiteral("Titel \u00e9").toUtf8());
        QCOMPARE(up.value("folder"), QByteArray("13,11"));
        QCOMPARE(up.value("open"), QByteArray("P"));
        QCOMPARE(up.value("user_lang"), QByteArray("ja"));
        QCOMPARE(up.value("code"), QByteArray("c77"));
        QCOMPARE(up.parts.last().fileName, qdc.toUtf8());
        QCOMPARE(QCryptographicHash::hash(up.value("file"), QCryptographicHash::Sha256), sha256(qdc));
        QCOMPARE(web.requests(QStringLiteral("/quenda/token.php")).first().value("apikey"),
                 QByteArray("tesk19870622mild"));
        // Here className carries the ID from the answer "ok|cid5" and not the title, which went
        // out under the same name in the upload.
        QCOMPARE(web.requests(QStringLiteral("/quenda/vimeo.php")).first().value("className"),
                 QByteArray("cid5"));

        // A file that cannot be opened is not announced.
        web.clearRequests();
        w->Recording().setContentsOutput(dir.filePath(QStringLiteral("missing.qdc")), w->Rec().m_strQDC_filepath, w->Rec().m_strQDC_filename);
        // The link is still asked for, since the missing file is noticed after that answer; the
        // upload that would follow must not be sent.
        w->OptContentsUploadLink(1, 0, QStringLiteral("qdc"), QStringLiteral("t"), QString(), QString(), {});
        QVERIFY(web.waitFor(QStringLiteral("/quenda/contentLink.php"), 1));
        // Nothing announces a request that does not come, so half a second is allowed for a wrong
        // one to arrive before the count is taken.
        QTest::qWait(500);
        QCOMPARE(web.count(QStringLiteral("/quenda/qdc.php")), 0);
    }

    void videoPollStopsOnce()
    {
        w->Recording().setVideoOutput(makeFile(QStringLiteral("rec.mp4"), 3000), w->Rec().m_strMp4_filepath, w->Rec().m_strMp4_filename);
        web.answer(QStringLiteral("/quenda/contentLink.php"), "ok|c1,l1");
        web.answer(QStringLiteral("/quenda/screen.php"), "ok|v9");
        // The first poll is told the video is still in work and the polling goes on; the second
        // gets "ok", which ends it and leads to the token request.
        web.script(QStringLiteral("/quenda/vimeo_duration.php"),
                   {ScriptedReply::text("ing"), ScriptedReply::text("ok")});
        web.answer(QStringLiteral("/quenda/token.php"), "ok|t");
        web.clearRequests();
        w->OptContentsUploadLink(1, 1, QStringLiteral("mp4"), QStringLiteral("v"), QString(), QString(), {});
        QVERIFY(web.waitFor(QStringLiteral("/quenda/screen.php"), 1));
        QTRY_VERIFY(w->Upload().m_bVideoPolling);
        // Shortened while the polling is already running, so the test does not have to sit through
        // the usual interval.
        w->Uploader().setVideoPollIntervalMs(150);
        QVERIFY(web.waitFor(QStringLiteral("/quenda/token.php"), 1));
        QTRY_VERIFY(!w->Upload().m_bVideoPolling);
        // The ID comes from the video upload's answer "ok|v9" and tells the service which video is
        // meant.
        QCOMPARE(web.requests(QStringLiteral("/quenda/vimeo_duration.php")).first().value("vimeoId"),
                 QByteArray("v9"));
        // A late "ok" of a poll sent before the stop asks for no second token.
        w->VimeoUploadCheck();
        // Two scripted polls and the one sent by hand make three.
        QVERIFY(web.waitFor(QStringLiteral("/quenda/vimeo_duration.php"), 3));
        QTest::qWait(600);
        QCOMPARE(web.count(QStringLiteral("/quenda/token.php")), 1);
        // The request that closed the chain for a qdc file is not made for a video.
        QCOMPARE(web.count(QStringLiteral("/quenda/vimeo.php")), 0);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestUploadWindow)
#include "tst_upload_window.moc"
