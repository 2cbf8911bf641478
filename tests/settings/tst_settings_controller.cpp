// The settings controller without a window: which aspect each change tells,
// a repeated value that tells nothing, a field refused by another aspect's
// setter, and the settings through the file and back.

#include "core/settings/ConfigInfo.h"
#include "core/settings/ConfigKeys.h"
#include "settings/SettingsController.h"
#include "tests/common/PrivateWorld.h"
#include "tests/pages/ControllerSignals.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Change = std::function<void(SettingsController&)>;
// Makes the std::function type storable in a QVariant, which test data columns and QFETCH need.
// The macro has to stand at global scope, so the alias is declared outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Change)

namespace
{

// A fixed desktop folder and screen size, so the defaults worked out from them are the same on
// every machine. A fresh load is later expected to give this desktop folder as the recordings'
// Path.
ConfigEnvironment environment()
{
    return {QStringLiteral("/home/t/Desktop"), QSize(1920, 1080)};
}

// The tools' owner as the controller sees it: it stores its widths and
// colour slots into the record.
struct StandInTools {
    // The controller needs no base class from the tools, just this method. At least one of the two
    // values must differ from a fresh record, or the "tools' store" row would hear no signal.
    void store(ConfigInfo& c) const
    {
        c.FreePenWidth = 7;
        c.PenColor2Index = 4;
    }
};

// Gives the signal name in the same spelling that ControllerSignals reports, so the field-by-field
// test can compare the two as text. A renamed signal has to be renamed here too.
QString signalOf(SettingsController::Aspect a)
{
    using A = SettingsController::Aspect;
    // There is no default label, so a compiler that checks switches over enums can point out an
    // aspect added without a name here.
    switch (a) {
    case A::UserFolders: return QStringLiteral("userFoldersChanged");
    case A::Language: return QStringLiteral("languageChanged");
    case A::Board: return QStringLiteral("boardOptionsChanged");
    case A::Layout: return QStringLiteral("layoutChanged");
    case A::ToolChoices: return QStringLiteral("toolChoicesChanged");
    case A::RecordOptions: return QStringLiteral("recordOptionsChanged");
    case A::Capture: return QStringLiteral("captureOptionsChanged");
    case A::Highlight: return QStringLiteral("highlightChanged");
    case A::Account: return QStringLiteral("accountChanged");
    case A::LastStatus: return QStringLiteral("lastStatusChanged");
    case A::Shortcuts: return QStringLiteral("shortcutsChanged");
    }
    // An aspect without a case yields an empty name. No signal is called that, so the comparison
    // in the field-by-field test fails instead of passing unnoticed.
    return QString();
}

} // namespace

// The tests share no state: each builds its own controller, and those that touch the disk work in
// a temporary folder. Most attach a listener or spies, make a change and compare the names told.
// Setup changes belong before the listener is attached, since take() returns whatever was told
// since the listener began or since the previous take().
class TestSettingsController : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a change and the one signal it must raise. The change has to differ from the
    // state of a fresh controller; a row that set a starting value again would be told nothing and
    // fail.
    void eachChangeTellsOneAspect_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("aspect");
        // Taking the change as a Change parameter converts each lambda to the column's exact type.
        // Streaming a bare lambda into the row would not match the column declared above.
        auto row = [](const char* name, Change c, const char* aspect) {
            QTest::newRow(name) << c << QString::fromLatin1(aspect);
        };
        // Three paths go in with one call, yet one signal is expected. The next two rows change
        // single paths of the same group and expect the same signal.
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
        // A controller starts with recording kind 3, as the last test checks, so 1 is a real
        // change.
        row(
            "recording kind", [](SettingsController& s) { s.setRecType(1); }, "recTypeChanged");
        // The text passed as the device name is arbitrary and merely equals the signal's name; the
        // expected signal is the third argument.
        row(
            "microphone", [](SettingsController& s) { s.setInitMicDevice("micDeviceChanged"); }, "micDeviceChanged");
        row(
            "debug", [](SettingsController& s) { s.setDebugMode(true); }, "switchesChanged");
        row(
            "collabo", [](SettingsController& s) { s.setCollaboPacket(true); }, "switchesChanged");
        row(
            "cursor image", [](SettingsController& s) { s.setCursorImg(true); }, "switchesChanged");
        // Interpolation and antialiasing start switched on, so these two rows switch them off,
        // while the three switches above start off and are switched on. Changing a starting value
        // means turning its row round.
        row(
            "interpolation", [](SettingsController& s) { s.setInterpolation(false); }, "switchesChanged");
        row(
            "antialiasing", [](SettingsController& s) { s.setAntialiasing(false); }, "switchesChanged");
        // the settings record, aspect by aspect
        using C = ConfigInfo;
        using S = SettingsController;
        row("language", [](S& s) { s.setLanguage(7); }, "languageChanged");
        // The recordings' folder belongs to the record options, not to the user folders, although
        // the folder reset treats all three folders together.
        row("record folder", [](S& s) { s.setRecordFolder("/rec"); }, "recordOptionsChanged");
        // The setter takes a pointer to the record's member and its new value. The same setter
        // serves bool fields, as here, and int fields, as in the next row.
        row("board option", [](S& s) { s.setBoardOption(&C::dual, true); }, "boardOptionsChanged");
        row("page fit", [](S& s) { s.setBoardOption(&C::page_option, 1); }, "boardOptionsChanged");
        row("menu location", [](S& s) { s.setLayoutOption(&C::menu_location, 5); }, "layoutChanged");
        row("floating bar", [](S& s) { s.setFloatingPos(10, 20); }, "layoutChanged");
        row("pen kind", [](S& s) { s.setToolChoice(&C::PenType, 3); }, "toolChoicesChanged");
        row("window-mode colours", [](S& s) { s.setToolChoice(&C::winmode_color_info, "3/7/2"); },
            "toolChoicesChanged");
        row("spot", [](S& s) { s.setSpot(5, 200, 1); }, "toolChoicesChanged");
        // A temporary is enough, because the tools are needed just while the call copies their
        // choices into the record.
        row("tools' store", [](S& s) { s.keepToolChoices(StandInTools{}); }, "toolChoicesChanged");
        row("countdown", [](S& s) { s.setRecordOption(&C::use_countdown_recScreen, true); },
            "recordOptionsChanged");
        row("screen area", [](S& s) { s.setScreenRecordArea(1, "0/0/800/600"); }, "recordOptionsChanged");
        row("camera", [](S& s) { s.setCaptureOption(&C::rec_camdevice, "cam"); }, "captureOptionsChanged");
        // The three quality resets are told even on a fresh controller, so the values they put in
        // differ from those of a new record. The second call finds them in place and stays silent.
        row("camera quality", [](S& s) { s.resetCameraQuality(6); }, "captureOptionsChanged");
        row("microphone quality", [](S& s) { s.resetMicQuality(); }, "captureOptionsChanged");
        row("screen quality", [](S& s) { s.resetScreenQuality(); }, "captureOptionsChanged");
        row("highlight colour", [](S& s) { s.setHighlight(&C::cursor_highlight_color, "1/2/3"); },
            "highlightChanged");
        // The numbers match the slider rules: position 50 gives a diameter of 60 and, in the next
        // row, an alpha of 127. Both travel in one call and must tell one signal, not one for each
        // number.
        row("highlight size", [](S& s) { s.setHighlightSize(60, 50); }, "highlightChanged");
        row("highlight alpha", [](S& s) { s.setHighlightAlpha(127, 50); }, "highlightChanged");
        row("signed in", [](S& s) { s.setSignedIn("a@b.cd", "Nick", "site", 42, 2); }, "accountChanged");
        row("social", [](S& s) { s.setSocialSignedIn("s@x.yz", "Nick", 9, 2); }, "accountChanged");
        row("server", [](S& s) { s.setAccountField(&C::Server, "content.example"); }, "accountChanged");
        row("crashed", [](S& s) { s.setLastStatus(true, "note.qdk"); }, "lastStatusChanged");
        // The file name is left out here, so the mark alone has to be enough to tell the aspect.
        row("crash mark alone", [](S& s) { s.setLastStatus(true); }, "lastStatusChanged");
        row("shortcut", [](S& s) { s.setShortcut(3, true, "F5"); }, "shortcutsChanged");
        row("all shortcuts", [](S& s) { s.setShortcuts({{true, "F1"}, {false, "F2"}}); }, "shortcutsChanged");
    }
    void eachChangeTellsOneAspect()
    {
        QFETCH(Change, change);
        QFETCH(QString, aspect);
        SettingsController settings;
        // Attached after construction and before the first change, so it hears both calls and
        // nothing else.
        ControllerSignals told(&settings);
        change(settings);
        change(settings); // the same value again tells nothing
        // One name is expected for two calls. A lost signal leaves the list empty, a signal for
        // the repeat adds a second entry, and a signal of another aspect adds a foreign name; any
        // of these fails.
        QCOMPARE(told.take(), QStringList{aspect});
    }

    void userFoldersGoThroughTheSettingsAndBack()
    {
        ConfigInfo loaded;
        loaded.proj = QStringLiteral("/home/t/Projects");
        loaded.savenote = QStringLiteral("/home/t/Notes");
        loaded.Type = 2;
        SettingsController settings;
        // The spies must exist before the load, as they count only what is emitted after they
        // connect.
        QSignalSpy user(&settings, &SettingsController::userFoldersChanged);
        QSignalSpy rec(&settings, &SettingsController::recTypeChanged);
        settings.load(loaded);
        QCOMPARE(settings.config().proj, loaded.proj);
        QCOMPARE(settings.config().savenote, loaded.savenote);
        // Loading a record also starts the run's recording kind from its Type: 2 replaces the
        // initial 3, which is why recTypeChanged is counted once below.
        QCOMPARE(settings.paths().rec_type, 2);
        QCOMPARE(user.count(), 1);
        QCOMPARE(rec.count(), 1);

        // The run's recording kind is not the record's "Type".
        settings.setRecType(7);
        QCOMPARE(settings.config().Type, 2);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("Config.ini"));
        settings.setConfigFile(file);
        settings.setProjectFolder(QStringLiteral("/media/stick"));
        // The second argument is the preview choice to write. Passing the record's own value
        // leaves that setting as it is; the preview test further down passes a different one.
        QVERIFY(settings.saveFile({}, settings.config().use_preview_recScreen));

        SettingsController again;
        again.setConfigFile(file);
        again.loadFile(environment(), false, true);
        QCOMPARE(again.config().proj, QStringLiteral("/media/stick"));
        QCOMPARE(again.config().savenote, loaded.savenote);
        // The 7 set above belonged to that run alone. The file holds Type 2, and the new
        // controller starts its recording kind from there.
        QCOMPARE(again.paths().rec_type, 2);
    }

    // A reset over several aspects tells each of them once.
    void resetsTellEachAspectOnce()
    {
        SettingsController settings;
        settings.setLayoutOption(&ConfigInfo::menu_location, 5);
        settings.setBoardOption(&ConfigInfo::dual, true);
        // Attached after the two options are changed, so the list taken below holds the signals of
        // the reset and not those of the setup.
        ControllerSignals told(&settings);
        settings.resetOptions();
        // The order of the names counts in this comparison. The extra parentheses keep the
        // preprocessor from splitting the braced list at its comma into further macro arguments.
        QCOMPARE(told.take(), (QStringList{"boardOptionsChanged", "layoutChanged"}));
        settings.resetOptions();
        QCOMPARE(told.take(), QStringList());
        // the folder panel's folders: the user's two and the recordings'
        settings.resetFolders(environment());
        // Two user folders change but share one signal, and the recordings' folder adds its own
        // aspect. The options reset above left the folders alone, so they still differ from the
        // defaults built on the environment.
        QCOMPARE(told.take(), (QStringList{"recordOptionsChanged", "userFoldersChanged"}));
    }

    // A setter takes only its own aspect's fields: the record stays as it
    // was and nothing is told.
    void aFieldOfAnotherAspectIsRefused()
    {
        SettingsController settings;
        ControllerSignals told(&settings);
        // The expected warning has to be announced before the call that logs it, once for each
        // call. A setter that refused without a warning would fail the test as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("another aspect"));
        settings.setBoardOption(&ConfigInfo::Path, QStringLiteral("/rec"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("another aspect"));
        settings.setAccountField(&ConfigInfo::LastIsCrash, true);
        QCOMPARE(settings.config().Path, QString());
        QVERIFY(!settings.config().LastIsCrash);
        QCOMPARE(told.take(), QStringList());
    }

    // Each field of the file, changed alone in a loaded record, tells one
    // signal: its aspect's, the one its setter tells.
    void everyFieldLoadedAloneTellsOneAspect()
    {
        // Walking the key table means that a key added there is covered without a new row here.
        for (const ConfigKeyDef& k : ConfigKeyTable()) {
            // These entries have no member in the record, so there is nothing to change or
            // compare.
            if (k.has(ConfigKeyDef::NoField))
                continue;
            const QString key = QStringLiteral("%1/%2").arg(QLatin1String(k.group), QLatin1String(k.key));
            SettingsController settings;
            ControllerSignals told(&settings);
            // Starts out equal to the fresh controller's record, so the single field altered below
            // is the only difference the load can find.
            ConfigInfo next;
            QString expected;
            // The entry's member pointer tells the field's type. The last branch counts on
            // textField being set whenever the other two are null, so a new kind of field needs
            // its own branch.
            if (k.intField) {
                next.*k.intField = settings.config().*k.intField + 1;
                expected = signalOf(SettingsController::aspectOf(k.intField));
            } else if (k.boolField) {
                next.*k.boolField = !(settings.config().*k.boolField);
                expected = signalOf(SettingsController::aspectOf(k.boolField));
            } else {
                next.*k.textField = QStringLiteral("x");
                expected = signalOf(SettingsController::aspectOf(k.textField));
            }
            settings.load(next);
            QStringList got = told.take();
            got.removeAll(QStringLiteral("recTypeChanged")); // "Type" also starts the run's kind
            // The key stands on both sides so that a mismatch belongs to a known field; the signal
            // lists alone decide the result.
            QCOMPARE(qMakePair(key, got), qMakePair(key, QStringList{expected}));
            // The whole record is compared, so a load that told the right signal but missed the
            // value, or disturbed another field, is caught too.
            QVERIFY2(ConfigEquals(settings.config(), next), qPrintable(key));
            settings.load(next);
            QCOMPARE(qMakePair(key, told.take()), qMakePair(key, QStringList()));
        }
    }

    // Everything changed through the controller is in the file it writes and
    // back in a controller that reads it.
    void configGoesThroughTheFileAndBack()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("Config.ini"));
        SettingsController first;
        first.setConfigFile(file);
        first.loadFile(environment(), false, false); // no file yet: the defaults
        QCOMPARE(first.config().Path, environment().desktopFolder);
        first.setLanguage(4);
        // Flips whatever the defaults gave, so this stays a real change even if the default is
        // altered.
        first.setBoardOption(&ConfigInfo::erase, !first.config().erase);
        first.setLayoutOption(&ConfigInfo::menu_location, 3);
        first.setFloatingPos(111, 222);
        first.setToolChoice(&ConfigInfo::winmode_brush_thick, 9);
        first.setSpot(5, 300, 2);
        first.setRecordOption(&ConfigInfo::AutoStop, 2);
        first.setScreenRecordArea(1, QStringLiteral("10/20/640/480"));
        first.setCaptureOption(&ConfigInfo::rec_micdevice, QStringLiteral("Headset"));
        first.setHighlightSize(80, 70);
        first.setSignedIn(QStringLiteral("a@b.cd"), QStringLiteral("Nick"), QStringLiteral("s7"), 42, 2);
        first.setLastStatus(true, QStringLiteral("lesson.qdk"));
        first.setShortcut(4, false, QStringLiteral("F9"));
        QVERIFY(first.saveFile({}, first.config().use_preview_recScreen));

        SettingsController second;
        second.setConfigFile(file);
        // Attached after the file is named, because setConfigFile tells a signal of its own that
        // would otherwise be in the list.
        ControllerSignals told(&second);
        const ConfigLoadResult r = second.loadFile(environment(), false, false);
        // Shows that the values came from the file. With no file the load would fall back to the
        // defaults, as it did for the first controller.
        QVERIFY(r.fileRead);
        QString diff;
        QVERIFY2(ConfigEquals(first.config(), second.config(), &diff), qPrintable(diff));
        // Each aspect the file changed is told once.
        QStringList got = told.take();
        QCOMPARE(got.count(QStringLiteral("accountChanged")), 1);
        QCOMPARE(got.count(QStringLiteral("shortcutsChanged")), 1);
        QCOMPARE(got.count(QStringLiteral("layoutChanged")), 1);
        // removeDuplicates returns how many entries it removed, so 0 means that no signal came
        // twice, including those not counted by name above.
        QCOMPARE(got.removeDuplicates(), 0);
    }

    // A run without a camera turned the preview off; the file keeps the
    // user's choice while the record of the run keeps its own.
    void theFileKeepsThePreviewChoice()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        SettingsController settings;
        settings.setConfigFile(dir.filePath(QStringLiteral("Config.ini")));
        settings.loadFile(environment(), false, false);
        settings.setRecordOption(&ConfigInfo::use_countdown_recScreen, true); // the gate of the preview key
        settings.setRecordOption(&ConfigInfo::use_preview_recScreen, false);
        // The record says off while the argument says on. The file must take the argument, and the
        // next check shows that saving did not copy it back into the record.
        QVERIFY(settings.saveFile({}, true));
        QVERIFY(!settings.config().use_preview_recScreen);
        SettingsController again;
        again.setConfigFile(settings.paths().m_config_file);
        again.loadFile(environment(), false, false);
        QVERIFY(again.config().use_preview_recScreen);
    }

    void thePreviewToKeep_data()
    {
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QVariant>("preference");
        QTest::addColumn<bool>("kept");
        // The record and the earlier choice disagree here, which shows that with a camera the
        // record wins.
        QTest::newRow("camera: the record") << false << true << QVariant(true) << false;
        QTest::newRow("camera, nothing known: the record") << true << true << QVariant() << true;
        QTest::newRow("no camera: the choice from before") << false << false << QVariant(true) << true;
        QTest::newRow("no camera, chosen off") << true << false << QVariant(false) << false;
        // An empty QVariant means that no earlier choice is known, which is different from a
        // stored false. Only then does a run without a camera fall back to the record.
        QTest::newRow("no camera, nothing known: the record") << true << false << QVariant() << true;
    }

    void thePreviewToKeep()
    {
        QFETCH(bool, record);
        QFETCH(bool, camera);
        QFETCH(QVariant, preference);
        QFETCH(bool, kept);
        QCOMPARE(SettingsController::previewToKeep(record, camera, preference), kept);
    }

    // The run's settings file in the user's settings folder, the work
    // folders under the documents folder given, and the program's folders
    // and the brand's filters known after the load.
    void theRunLoadsItsFolders()
    {
        // Set up before the controller, so that the settings file is looked up inside this private
        // folder, and destroyed after it.
        PrivateWorld world;
        QVERIFY(world.isValid());
        QTemporaryDir documents;
        QVERIFY(documents.isValid());
        SettingsController settings;
        QSignalSpy work(&settings, &SettingsController::workFoldersChanged);
        QSignalSpy program(&settings, &SettingsController::programFoldersChanged);
        QSignalSpy filters(&settings, &SettingsController::filtersChanged);
        settings.loadForRun(documents.path(), false, false);
        // The run sets the settings file and the temporary folder among others, but the whole
        // group is told once.
        QCOMPARE(work.count(), 1);
        QCOMPARE(program.count(), 1);
        QCOMPARE(filters.count(), 1);
        const SettingsPaths& p = settings.paths();
        QVERIFY2(p.m_config_file.startsWith(world.filePath(QStringLiteral("config"))),
                 qPrintable(p.m_config_file));
        QVERIFY(!p.m_temp_folder.isEmpty());
        QVERIFY(!p.m_app_folder.isEmpty());
        QVERIFY(!p.m_language_folder.isEmpty());
        QVERIFY(!p.m_proj_ext.isEmpty());
        // The edition's folders stand in the documents folder.
        QCOMPARE(QDir(documents.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
        // Loaded again (the reset): nothing of the folders changed.
        settings.loadForRun(documents.path(), true, false);
        // The spies keep counting across both loads, so a count still at 1 means that the second
        // load told nothing about these folders.
        QCOMPARE(work.count(), 1);
        QCOMPARE(program.count(), 1);
    }

    void switchesStartAsTheWindowDrawsByDefault()
    {
        // Nothing is loaded, so these are the values set by construction. The rows of the first
        // test depend on them, as each must move away from its starting value.
        const SettingsController settings;
        QVERIFY(!settings.switches().m_bDebugMode);
        QVERIFY(!settings.switches().m_bCollaboPacket);
        QVERIFY(!settings.switches().m_bCursorImg);
        QVERIFY(settings.switches().m_bInterpolation);
        QVERIFY(settings.switches().m_bAntialiasing);
        QCOMPARE(settings.paths().rec_type, 3);
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc file is included after it because
// a class with Q_OBJECT defined in a .cpp file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestSettingsController)
#include "tst_settings_controller.moc"
