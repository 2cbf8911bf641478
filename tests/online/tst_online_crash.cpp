// A crashed run of the real program leaves its dump and log copy behind; the
// next login with an e-mail address uploads them and clears the folder.

#include "mainwindow/Note_MainDialog.h"

#include "core/log/Log.h"
#include "online/account/Note_LoginWidget.h"
#include "online/web/OnlineSettings.h"
#include "platform/crash/CrashHandler.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/online/TestHttpsServer.h"

#include "ui_Note_LoginWidget.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <memory>

class TestOnlineCrash : public QObject
{
    Q_OBJECT

    TestHttpsServer server;

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    void crashedRunIsUploadedAtTheNextLogin()
    {
        const QString work = vlog::logFolderPath();
        const QString backup = work + QStringLiteral("/backupLog");
        QProcess program;
        program.setProgram(QStringLiteral(VISTREL_BINARY_DIR "/bin/Vistrel"));
        program.setArguments({QStringLiteral("/noAutoUpdate")});
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start();
        QVERIFY(program.waitForStarted(30000));
        // Started once its window has been built.
        auto built = [] {
            QFile log(vlog::logFilePath());
            return log.open(QIODevice::ReadOnly) && log.readAll().contains("initDialog2 End");
        };
        QTRY_VERIFY_WITH_TIMEOUT(built(), 90000);
        QTest::qWait(3000); // the crash handler is installed once the window stands
        ::kill(qint64(program.processId()), SIGSEGV);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        const QStringList kept = QDir(backup).entryList({"*.dmp", "*.log"}, QDir::Files);
        QVERIFY2(kept.filter(QStringLiteral(".dmp")).size() == 1, qPrintable(kept.join(',')));
        QVERIFY2(kept.filter(QStringLiteral(".log")).size() >= 1, qPrintable(kept.join(',')));

        // The next run: the marker says it crashed, as main() reads it.
        auto w = makeTestWindow(this);
        server.writeOnlineSettings(online::OnlineSettings::fileBeside(w->Settings().paths().m_config_file));
        w->Session().useSettings(nullptr);
        w->show();
        const crash::Marker marker = crash::takeMarker(work);
        QVERIFY(marker.present);
        w->Settings().setLastStatus(true);
        w->Settings().setLastStatus(w->Config().LastIsCrash, QFile::decodeName(marker.note));

        const QString upload = QStringLiteral("/quenda/quendaLog.php");
        server.answer(QStringLiteral("/quenda/login_check.php"), "ok|a@b.cd,,Nick,2,,,,1");
        server.answer(upload, "ok");
        server.answer(QStringLiteral("/quenda/notice_check.php"), "ok");
        w->OptLoginWidget(false);
        w->LoginWidget->ui->lineEdit_email->setText(QStringLiteral("a@b.cd"));
        w->LoginWidget->ui->lineEdit_password->setText(QStringLiteral("secret"));
        w->LoginWidget->ui->Btn_Login->click();
        QVERIFY(server.waitFor(upload, 1, 30000));
        QStringList sent;
        const QVector<RecordedRequest> uploads = server.requests(upload);
        for (const RecordedPart& p : uploads.first().parts)
            if (p.name == "file[]")
                sent.append(QString::fromUtf8(p.fileName));
        sent.sort();
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(sent, expected);
        QVERIFY(server.waitFor(QStringLiteral("/quenda/notice_check.php"), 1));
        QTRY_VERIFY(!QFileInfo::exists(backup));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestOnlineCrash)
#include "tst_online_crash.moc"
