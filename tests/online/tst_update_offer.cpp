// The update offer in the real main window: the bridge asks a local update
// server, the box comes only for a newer version, Yes hands the update over
// once (unless the next-time flag is set), and the account check follows
// whatever the answer.

#include "mainwindow/Note_MainDialog.h"

#include "online/web/OnlineSettings.h"
#include "platform/ferrowen/Ferrowen.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/updater/UpdaterTestUtil.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Answers every offer box as soon as it shows, before the test window's
// guard would, and keeps what it showed.
class OfferAnswerer : public QObject
{
public:
    QMessageBox::StandardButton answer = QMessageBox::No;
    QStringList shown;

    OfferAnswerer() { qApp->installEventFilter(this); }
    ~OfferAnswerer() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                shown << box->windowTitle() + QLatin1Char('|') + box->text();
                QAbstractButton* button = box->button(answer);
                QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            }
        return false;
    }
};

class TestUpdateOffer : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    testutil::HttpServer server;
    std::unique_ptr<Note_MainDialog> w;

    QString handedOver() const { return dir.filePath(QStringLiteral("handed.txt")); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid() && server.isListening());
        // Stands in for Renewel: notes each hand-over.
        const QString renewel = dir.filePath(QStringLiteral("renewel.sh"));
        QVERIFY(testutil::writeFile(renewel, "#!/bin/sh\necho \"$1\" >> '" + handedOver().toUtf8() + "'\n"));
        QFile::setPermissions(renewel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        w = makeTestWindow(this);
        w->UpdateBridge()->setRenewelPath(renewel);
        w->UpdateBridge()->setWorkFolder(dir.filePath(QStringLiteral("work")));
        auto online = std::make_shared<online::OnlineSettings>(w->Online());
        online->updateServerUrl = server.baseUrl() + QStringLiteral("/up");
        w->Session().useSettings(online);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase() { w.reset(); }

    void offer_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("nextTime");
        QTest::addColumn<int>("handOvers");
        QTest::newRow("not newer: no box") << "5.5.5.9" << int(QMessageBox::Yes) << false << 0;
        QTest::newRow("newer, No") << "5.5.6.0" << int(QMessageBox::No) << false << 0;
        QTest::newRow("newer, Yes") << "5.5.6.0" << int(QMessageBox::Yes) << false << 1;
        QTest::newRow("newer, Yes, next time") << "5.5.6.0" << int(QMessageBox::Yes) << true << 0;
    }
    void offer()
    {
        QFETCH(QString, offered);
        QFETCH(int, answer);
        QFETCH(bool, nextTime);
        QFETCH(int, handOvers);
        QFile::remove(handedOver());
        w->Updater().setUpdateStarted(false);
        w->Session().forgetStart();
        server.setFile(QStringLiteral("/up/UpdateVersion.inf"), "[Update]\nNewVersion=" + offered.toLatin1() +
                                                                    "\n[UpdateFile]\nFileName=update.zip\n");
        OfferAnswerer answerer;
        answerer.answer = QMessageBox::StandardButton(answer);

        w->StartUpdateCheck(true);
        QVERIFY(!w->UpdateState().m_bNextTimeCheck); // cleared before the server is asked
        w->Updater().putOff(nextTime);
        // The account check comes after the answer, whatever it was.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Session().state().m_strUserLogStartDate.isEmpty(), 30000);
        const bool newer = offered != QLatin1String("5.5.5.9");
        QCOMPARE(answerer.shown, newer ? QStringList{w->text(LangGroup::Config, 330) + QLatin1Char('|') +
                                                     w->text(LangGroup::Messages, 157)}
                                       : QStringList());
        QCOMPARE(w->UpdateState().m_bUpdateStarted, handOvers > 0);
        if (handOvers > 0)
            QTRY_VERIFY(QFile::exists(handedOver()));
        QTest::qWait(300); // room for a second hand-over that must not come
        const QStringList lines =
            QString::fromUtf8(testutil::readFile(handedOver())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), handOvers);
        if (handOvers)
            QCOMPARE(lines.first(), w->UpdateBridge()->handoverIniPath());
        w->Updater().putOff(false);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestUpdateOffer)
#include "tst_update_offer.moc"
