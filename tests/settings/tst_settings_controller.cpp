// The settings controller without a window: which aspect each change tells,
// a repeated value that tells nothing, and the user's folders and recording
// kind through the settings record and back.

#include "core/settings/ConfigInfo.h"
#include "settings/SettingsController.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Change = std::function<void(SettingsController&)>;
Q_DECLARE_METATYPE(Change)

class TestSettingsController : public QObject
{
    Q_OBJECT

private slots:
    void eachChangeTellsOneAspect_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("aspect");
        auto row = [](const char* name, Change c, const char* aspect) {
            QTest::newRow(name) << c << QString::fromLatin1(aspect);
        };
        row(
            "work folders",
            [](SettingsController& s) { s.setWorkFolders("/c/", "/c/work/", "/c/Config.ini"); }, "work");
        row(
            "temp folder", [](SettingsController& s) { s.setTempFolder("/t/"); }, "work");
        row(
            "config file", [](SettingsController& s) { s.setConfigFile("/x/Config.ini"); }, "work");
        row(
            "program folders",
            [](SettingsController& s) { s.setProgramFolders("/app", "/p/", "/c/", "/l/"); }, "program");
        row(
            "filters",
            [](SettingsController& s) { s.setFileFilters("open", "save", ".p", "contents", ".c"); },
            "filters");
        row(
            "project folder", [](SettingsController& s) { s.setProjectFolder("/proj"); }, "user");
        row(
            "note folder", [](SettingsController& s) { s.setNoteFolder("/notes"); }, "user");
        row(
            "recording kind", [](SettingsController& s) { s.setRecType(1); }, "rec");
        row(
            "microphone", [](SettingsController& s) { s.setInitMicDevice("mic"); }, "mic");
        row(
            "debug", [](SettingsController& s) { s.setDebugMode(true); }, "switches");
        row(
            "collabo", [](SettingsController& s) { s.setCollaboPacket(true); }, "switches");
        row(
            "cursor image", [](SettingsController& s) { s.setCursorImg(true); }, "switches");
        row(
            "interpolation", [](SettingsController& s) { s.setInterpolation(false); }, "switches");
        row(
            "antialiasing", [](SettingsController& s) { s.setAntialiasing(false); }, "switches");
    }
    void eachChangeTellsOneAspect()
    {
        QFETCH(Change, change);
        QFETCH(QString, aspect);
        SettingsController settings;
        const QMap<QString, QSignalSpy*> spies{
            {QStringLiteral("work"), new QSignalSpy(&settings, &SettingsController::workFoldersChanged)},
            {QStringLiteral("program"),
             new QSignalSpy(&settings, &SettingsController::programFoldersChanged)},
            {QStringLiteral("filters"), new QSignalSpy(&settings, &SettingsController::filtersChanged)},
            {QStringLiteral("user"), new QSignalSpy(&settings, &SettingsController::userFoldersChanged)},
            {QStringLiteral("rec"), new QSignalSpy(&settings, &SettingsController::recTypeChanged)},
            {QStringLiteral("mic"), new QSignalSpy(&settings, &SettingsController::micDeviceChanged)},
            {QStringLiteral("switches"), new QSignalSpy(&settings, &SettingsController::switchesChanged)}};
        change(settings);
        change(settings); // the same value again tells nothing
        for (auto it = spies.cbegin(); it != spies.cend(); ++it)
            QVERIFY2(it.value()->count() == (it.key() == aspect ? 1 : 0), qPrintable(it.key()));
        qDeleteAll(spies);
    }

    void userFoldersGoThroughTheSettingsAndBack()
    {
        ConfigInfo loaded;
        loaded.proj = QStringLiteral("/home/t/Projects");
        loaded.savenote = QStringLiteral("/home/t/Notes");
        loaded.Type = 2;
        SettingsController settings;
        QSignalSpy user(&settings, &SettingsController::userFoldersChanged);
        QSignalSpy rec(&settings, &SettingsController::recTypeChanged);
        settings.load(loaded);
        QCOMPARE(settings.paths().m_project_folder, loaded.proj);
        QCOMPARE(settings.paths().m_note_folder, loaded.savenote);
        QCOMPARE(settings.paths().rec_type, 2);
        QCOMPARE(user.count(), 1);
        QCOMPARE(rec.count(), 1);

        settings.setProjectFolder(QStringLiteral("/media/stick"));
        ConfigInfo stored;
        stored.Type = 7; // not the controller's to write
        settings.store(stored);
        QCOMPARE(stored.proj, QStringLiteral("/media/stick"));
        QCOMPARE(stored.savenote, loaded.savenote);
        QCOMPARE(stored.Type, 7);

        SettingsController again;
        stored.Type = loaded.Type;
        again.load(stored);
        QCOMPARE(again.paths().m_project_folder, QStringLiteral("/media/stick"));
        QCOMPARE(again.paths().m_note_folder, loaded.savenote);
        QCOMPARE(again.paths().rec_type, 2);
    }

    void switchesStartAsTheWindowDrawsByDefault()
    {
        const SettingsController settings;
        QVERIFY(!settings.switches().m_bDebugMode);
        QVERIFY(!settings.switches().m_bCollaboPacket);
        QVERIFY(!settings.switches().m_bCursorImg);
        QVERIFY(settings.switches().m_bInterpolation);
        QVERIFY(settings.switches().m_bAntialiasing);
        QCOMPARE(settings.paths().rec_type, 3);
    }
};

QTEST_GUILESS_MAIN(TestSettingsController)
#include "tst_settings_controller.moc"
