// The settings controller without a window: which aspect each change tells,
// a repeated value that tells nothing, and the user's folders and recording
// kind through the settings record and back.

#include "core/settings/ConfigInfo.h"
#include "settings/SettingsController.h"
#include "tests/pages/ControllerSignals.h"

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
            [](SettingsController& s) { s.setWorkFolders("/c/", "/c/work/", "/c/Config.ini"); }, "workFoldersChanged");
        row(
            "temp folder", [](SettingsController& s) { s.setTempFolder("/t/"); }, "workFoldersChanged");
        row(
            "config file", [](SettingsController& s) { s.setConfigFile("/x/Config.ini"); }, "workFoldersChanged");
        row(
            "program folders",
            [](SettingsController& s) { s.setProgramFolders("/app", "/p/", "/c/", "/l/"); }, "programFoldersChanged");
        row(
            "filters",
            [](SettingsController& s) { s.setFileFilters("open", "save", ".p", "contents", ".c"); },
            "filtersChanged");
        row(
            "project folder", [](SettingsController& s) { s.setProjectFolder("/proj"); }, "userFoldersChanged");
        row(
            "note folder", [](SettingsController& s) { s.setNoteFolder("/notes"); }, "userFoldersChanged");
        row(
            "recording kind", [](SettingsController& s) { s.setRecType(1); }, "recTypeChanged");
        row(
            "microphone", [](SettingsController& s) { s.setInitMicDevice("micDeviceChanged"); }, "micDeviceChanged");
        row(
            "debug", [](SettingsController& s) { s.setDebugMode(true); }, "switchesChanged");
        row(
            "collabo", [](SettingsController& s) { s.setCollaboPacket(true); }, "switchesChanged");
        row(
            "cursor image", [](SettingsController& s) { s.setCursorImg(true); }, "switchesChanged");
        row(
            "interpolation", [](SettingsController& s) { s.setInterpolation(false); }, "switchesChanged");
        row(
            "antialiasing", [](SettingsController& s) { s.setAntialiasing(false); }, "switchesChanged");
    }
    void eachChangeTellsOneAspect()
    {
        QFETCH(Change, change);
        QFETCH(QString, aspect);
        SettingsController settings;
        ControllerSignals told(&settings);
        change(settings);
        change(settings); // the same value again tells nothing
        QCOMPARE(told.take(), QStringList{aspect});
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
