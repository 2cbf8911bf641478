// The settings window inside the real main window: every control writes its
// settings field and its "Config.ini" key, the resets bring back the
// record's defaults, the shortcut page refuses duplicates and its saved keys
// act in the same run, and the automatic-stop time is what the record clock
// stops at.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "core/settings/ConfigDefaults.h"
#include "core/settings/ConfigKeys.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "drawing/ShortcutTable.h"
#include "recording/clock/RecordTimes.h"
#include "settings/dialog/EnvSetDlg.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/controls/Switch.h"
#include "ui_EnvSetDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{
// Joins group and key with a slash and compares exactly, case included. An unknown key gives
// nullptr, which the tests check before they use the entry.
const ConfigKeyDef* keyDef(const QString& groupKey)
{
    for (const ConfigKeyDef& k : ConfigKeyTable())
        if (groupKey == QStringLiteral("%1/%2").arg(QLatin1String(k.group), QLatin1String(k.key)))
            return &k;
    return nullptr;
}

// A field's value as the file holds it.
QString fieldText(const ConfigInfo& c, const ConfigKeyDef& k)
{
    // An entry names its field by one of three member pointers. Int and bool are tried first, and
    // an entry with neither is read through textField without a further test, so it must have that
    // one.
    if (k.intField)
        return QString::number(c.*k.intField);
    // Written as words because QSettings stores a bool in an ini file as true or false; a number
    // would never equal what fileValue reads back.
    if (k.boolField)
        return c.*k.boolField ? QStringLiteral("true") : QStringLiteral("false");
    return c.*k.textField;
}

// An action gets both the dialog and its Ui object, since the switches are members of the dialog
// and the other controls belong to the Ui. The value is the stored text, not the control's
// position: camera shape index 2 stores "3", and laser time index 58 stores "60".
struct Action {
    const char* name;
    std::function<void(EnvSetDlg*, Ui::EnvSetDlg*)> act;
    const char* key; // "Group/key"
    const char* value;
};

// One control each; the value is what neither the default nor a second run
// of the same action gives.
const QVector<Action>& actions()
{
    // The rows run in this order on one window and nothing is undone between them, so each starts
    // from what the earlier ones stored. Later tests read some of these leftovers, such as tool
    // bar 5, language 24 and shortcut 5 turned off.
    static const QVector<Action> list = {
        {"bit rate", [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_rec_device_bitrate_cbx->setCurrentIndex(4); },
         "Record/AudioBitRate", "4"},
        {"pc sound", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_pcsound_rec->click(); },
         "Record/PCSoundRecord", "true"},
        {"camera shape",
         [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_rec_device_camera_shape_cbx->setCurrentIndex(2); },
         "Record/PreviewShape", "3"},
        {"format", [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_rec_option_ext_cbx->setCurrentIndex(1); },
         "Record/RecExtesion", "1"},
        {"quality", [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_rec_option_quality_cbx->setCurrentIndex(0); },
         "Record/VideoQuality", "2"},
        {"file name", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_input_filename_before_rec->click(); },
         "Record/Name", "true"},
        {"highlight", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_cursor->click(); },
         "Option/UseCursorHighlight", "true"},
        {"highlight size",
         [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_rec_option_cursor_slider1->setValue(100); },
         "Option/cursor_highlight_size", "100"},
        {"highlight size slider",
         [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_rec_option_cursor_slider1->setValue(99); },
         "Option/cursor_highlight_slider1", "99"},
        {"highlight opacity",
         [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_rec_option_cursor_slider2->setValue(20); },
         "Option/cursor_highlight_color_tran", "51"},
        {"follow pen colour",
         [](EnvSetDlg* d, Ui::EnvSetDlg* u) {
             // A click toggles, and the highlight row above may have left the switch on, so it is
             // clicked only when off. The colour button is then pressed with the highlight on,
             // also when this row is run by itself.
             if (!d->m_switch_cursor->isChecked())
                 d->m_switch_cursor->click();
             u->m_rec_option_color_chk_btn->click();
         },
         "Option/cursor_highlight_pen_check", "true"},
        {"automatic pen swap", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_auto_pen_swap->click(); },
         "Option/winmode_auto_pen_swap", "false"},
        {"automatic stop", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_autoexit->click(); },
         "Record/AutoStop", "2"},
        {"stop hour",
         [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_rec_option_rec_autoexit_hour_cbx->setCurrentIndex(2); },
         "Record/ASHour", "2"},
        {"after stop",
         [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_rec_option_rec_autoexit_after_cbx->setCurrentIndex(2); },
         "Record/ASNextAction", "2"},
        {"pen tip", [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_base_common_penpoint_btn3->click(); },
         "Option/PentipType", "2"},
        {"pressure", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_pressure->click(); },
         "Option/UsePressure", "false"},
        {"erase confirm", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_delete_confirm->click(); },
         "Option/erase", "true"},
        {"cursor view", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_cursor_view->click(); },
         "Option/cursor", "false"},
        {"use environment",
         [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_base_common_userenv_cbx->setCurrentIndex(0); },
         "Normal/useenv", "1"},
        {"auto erase all", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_auto_total_remover->click(); },
         "Option/AutoAllClear", "true"},
        {"laser time",
         [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_base_windowmode_laser_showtime_cbx->setCurrentIndex(58); },
         "Option/winmode_laserpen_showtime", "60"},
        {"base page", [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_base_pansor_page_cbx->setCurrentIndex(1); },
         "Option/BasePage", "0"},
        {"tool bar", [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_base_pansor_toolbar_cbx->setCurrentIndex(4); },
         "Option/MenuLocation", "5"},
        {"pen width zoom", [](EnvSetDlg* d, Ui::EnvSetDlg*) { d->m_switch_auto_pen_thick->click(); },
         "Option/ZoomPenThickFix", "true"},
        {"project open",
         [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_base_pansor_project_cbx->setCurrentIndex(1); },
         "Option/ProjectOpen", "1"},
        {"language", [](EnvSetDlg*, Ui::EnvSetDlg* u) { u->m_base_lang_heb_btn->click(); }, "Normal/language",
         "24"},
        {"shortcut off",
         [](EnvSetDlg* d, Ui::EnvSetDlg* u) {
             // Edits on the shortcut page are not stored as they are made. The click on another
             // page button leaves the page, which stores them, because the caller compares the
             // field before it closes the window.
             d->slot_btn_shortkey();
             u->m_info_shortcut_chb5->setChecked(false);
             QTest::mouseClick(u->m_btn_rec_set, Qt::LeftButton);
         },
         "Shortkey/ShortKey5_Use", "false"},
    };
    return list;
}

// What a page-group reset puts back, by key.
const QStringList kResetKeys = {"Record/AudioBitRate",
                                "Record/PCSoundRecord",
                                "Record/PreviewShape",
                                "Record/RecExtesion",
                                "Record/VideoQuality",
                                "Record/Path",
                                "Record/Name",
                                "Option/UseWatermarkRecScreen",
                                "Option/cursor_highlight_color",
                                "Option/cursor_highlight_color_tran",
                                "Option/cursor_highlight_slider1",
                                "Option/cursor_highlight_slider2",
                                "Option/cursor_highlight_size",
                                "Option/cursor_highlight_pen_check",
                                "Option/UseCursorHighlight",
                                "Option/winmode_auto_pen_swap",
                                "Record/ASNextAction",
                                "Record/ASHour",
                                "Record/ASMinute",
                                "Record/ASSecond",
                                "Record/AutoStop",
                                "Option/PentipType",
                                "Option/UsePressure",
                                "Option/erase",
                                "Option/cursor",
                                "Normal/useenv",
                                "Option/SelectMonitor",
                                "Option/AutoAllClear",
                                "Option/winmode_laserpen_showtime",
                                "Option/BasePage",
                                "Option/MenuLocation",
                                "Option/ZoomPenThickFix",
                                "Option/DblFloatingMove",
                                "Option/ProjectOpen"};
} // namespace

// One main window serves the whole run, and Qt Test calls the private slots in the order they are
// declared. Several tests build on what an earlier one left in the record, so moving or removing
// one can break those after it.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    // The button the guard timer presses in each message box. Tests set Yes just around the step
    // they want confirmed and then go back to No, so an unexpected question does not change any
    // settings.
    QMessageBox::StandardButton m_answer = QMessageBox::No;
    QStringList m_boxTexts; // what each message box asked
    int m_boxes = 0;
    // Addresses the program asked the desktop to open, caught by openUrl so that no browser
    // starts.
    QList<QUrl> m_opened;

    // Both shortcuts go through w on each call, so they work only between the set-up in
    // initTestCase and the reset in cleanupTestCase.
    EnvSetDlg* d() const { return w->m_envset_dlg; }
    Ui::EnvSetDlg* u() const { return w->m_envset_dlg->ui; }

    // Goes through the floating tool bar's signal, the way the main window itself is asked for the
    // settings. It does nothing when the window is already up, so a test can call it without
    // knowing how the previous one ended.
    void open()
    {
        if (!d()->isVisible())
            emit w->FloatingWidgetNew->sig_env();
        QVERIFY(d()->isVisible());
    }
    // Reads through a QSettings of its own and not through the record, so a field that was set but
    // not written shows up as a difference. The codec has to be set before the read for paths with
    // non-ASCII letters to come back right. A missing key gives an empty string.
    QString fileValue(const QString& groupKey) const
    {
        QSettings s(w->Settings().paths().m_config_file, QSettings::IniFormat);
        s.setIniCodec("UTF-8");
        return s.value(groupKey).toString();
    }

public slots:
    // QDesktopServices calls the handler by its name, so this has to be a slot. It is a public one
    // because Qt Test runs only private slots as tests.
    void openUrl(const QUrl& url) { m_opened << url; }

private slots:
    void initTestCase()
    {
        // Replaces the PDF library's message box with one that does nothing, so it can neither
        // block the run nor add to the count in m_boxes.
        PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
        auto* guard = new QTimer(this);
        // A modal box runs its own event loop inside the call that opened it, so a test that
        // triggers one is stuck until somebody answers. This timer still fires in that loop, notes
        // the text, presses the chosen button, and lets the test's call return.
        connect(guard, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++m_boxes;
                m_boxTexts << box->text();
                // A box that only informs may have no Yes or No button; button() then gives null
                // and the box is closed by reject.
                if (QAbstractButton* b = box->button(m_answer))
                    b->click();
                else
                    box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                // Other modal dialogs are dismissed too, but they are not counted, so m_boxes
                // stands for message boxes alone.
                dialog->reject();
            }
        });
        guard->start(20);
        // The file and javascript schemes are caught along with the web ones, so an attempt to
        // open such an address would be recorded in m_opened. The information page test relies on
        // that when it counts the entries.
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openUrl");
        // Created after the guard timer and the URL handlers, so a box or link that comes up
        // during start-up is already dealt with.
        w = std::make_unique<Note_MainDialog>(nullptr, false);
        dismissStartLogin(w.get());
        w->resize(1280, 800);
        w->show();
        // The later tests ask about visibility and geometry, which mean little until the window is
        // really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(d());
        QVERIFY(!w->Settings().paths().m_config_file.isEmpty());
    }

    void controlsWriteFieldAndFile_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < actions().size(); ++i)
            QTest::newRow(actions()[i].name) << i;
    }
    void controlsWriteFieldAndFile()
    {
        QFETCH(int, row);
        const Action& a = actions()[row];
        const ConfigKeyDef* k = keyDef(QLatin1String(a.key));
        QVERIFY(k);
        open();
        // Most actions are toggles or choose a fixed value. If the field already held the expected
        // value, the comparison after the action could pass although the control did nothing.
        QVERIFY(fieldText(w->Config(), *k) != QLatin1String(a.value));
        a.act(d(), u());
        // Compared while the window is still open: the field has to follow the control at once.
        // The file is looked at only after the close.
        QCOMPARE(fieldText(w->Config(), *k), QLatin1String(a.value));
        d()->slot_btn_close();
        QVERIFY(!d()->isVisible());
        QCOMPARE(fileValue(QLatin1String(a.key)), QLatin1String(a.value));
        // Opening again shows what is stored and leaves it so.
        open();
        // Opening fills the controls from the record, and filling a control can fire the same
        // change signals as a user's click. This catches a fill that writes something else back.
        QCOMPARE(fieldText(w->Config(), *k), QLatin1String(a.value));
        d()->slot_btn_close();
    }

    void resetBringsBackTheDefaults()
    {
        open();
        // The expected values come from the program's own defaults function, run on a separate
        // record, so a changed default needs no edit here.
        ConfigInfo def;
        ApplyConfigDefaults(def, ConfigEnvironment::current(), true, true);
        // No: nothing changes.
        m_answer = QMessageBox::No;
        m_boxes = 0;
        d()->slot_btn_total_init();
        QCOMPARE(m_boxes, 1);
        // These are the values the tool bar and language rows of the controls test left behind.
        // They differ from a fresh record, which is what makes the refused reset visible, so that
        // test has to run first.
        QCOMPARE(w->Config().menu_location, 5);
        QCOMPARE(w->Config().language, 24);
        // Yes: every page group back to the record's defaults, shortcuts and
        // language as they were.
        m_answer = QMessageBox::Yes;
        // The call returns only after the guard timer has pressed Yes, so the answer can go back
        // to No on the next line.
        d()->slot_btn_total_init();
        m_answer = QMessageBox::No;
        for (const QString& key : kResetKeys) {
            const ConfigKeyDef* k = keyDef(key);
            QVERIFY2(k, qPrintable(key));
            // The key is part of both pairs, so a mismatch also tells which setting it belongs to.
            QCOMPARE(qMakePair(key, fieldText(w->Config(), *k)), qMakePair(key, fieldText(def, *k)));
        }
        QCOMPARE(w->Config().language, 24);
        // Turned off by the last row of the controls test; the total reset covers the page groups
        // and must leave the shortcuts alone.
        QCOMPARE(w->Config().ShortKey5_Use, false);
        d()->slot_btn_close();
        // The file is compared after the close has written it. The lookup is used without a check
        // here because the loop above has already found an entry for every key in the list.
        for (const QString& key : kResetKeys)
            QCOMPARE(qMakePair(key, fileValue(key)), qMakePair(key, fieldText(def, *keyDef(key))));
    }

    // Each page's Reset asks about that page by its name; the total reset
    // about every setting.
    void resetNamesWhatItResets()
    {
        open();
        // The reset is held as a member function pointer, so one loop can call all seven slots on
        // the dialog. Page 0 marks the total reset, which has no caption of its own.
        const struct {
            void (EnvSetDlg::*reset)();
            int page; // its caption in the ENV texts, 0: all settings
        } rows[] = {{&EnvSetDlg::slot_btn_rec_device_init, 9004}, {&EnvSetDlg::slot_btn_rec_option_init, 9005},
                    {&EnvSetDlg::slot_btn_common_init, 9007},     {&EnvSetDlg::slot_btn_windowmode_init, 9008},
                    {&EnvSetDlg::slot_btn_pansor_init, 9009},     {&EnvSetDlg::slot_btn_shortkey_init, 9012},
                    {&EnvSetDlg::slot_btn_total_init, 0}};
        // With No as the answer none of the resets takes effect, so the rows do not influence each
        // other and only the question is tested.
        m_answer = QMessageBox::No;
        for (const auto& row : rows) {
            m_boxTexts.clear();
            (d()->*row.reset)();
            QTRY_COMPARE(m_boxTexts.size(), 1);
            const QString asked = m_boxTexts.first();
            if (row.page) {
                // The caption is fetched by its number and not typed in, so the check follows the
                // language the window is using.
                QVERIFY2(asked.contains(w->text(LangGroup::Env, row.page)), qPrintable(asked));
                QVERIFY2(!asked.contains(QLatin1String("All settings")), qPrintable(asked));
            } else {
                QCOMPARE(asked, w->text(LangGroup::Env, 9131));
            }
        }
        d()->slot_btn_close();
    }

    void automaticStopTime()
    {
        open();
        // The first call picks the recording group and the second its options tab, where the stop
        // time is set.
        d()->slot_btn_rec_set();
        d()->slot_btn_tab2();
        QComboBox* h = u()->m_rec_option_rec_autoexit_hour_cbx;
        QComboBox* m = u()->m_rec_option_rec_autoexit_min_cbx;
        QComboBox* s = u()->m_rec_option_rec_autoexit_sec_cbx;
        // The time boxes can be used only while automatic stop is on. The reset test before this
        // may have turned it off, and a plain click would turn it off if it were on.
        if (!d()->m_switch_autoexit->isChecked())
            d()->m_switch_autoexit->click();
        QVERIFY(h->isEnabled());
        // 0:00:05 is refused with a message, the second falls back to 0.
        m_boxes = 0;
        // The time was 0:00:00, so this makes five seconds in all, which is refused. The handler
        // then moves the box back to 0 and the record has to follow.
        s->setCurrentIndex(5);
        QTRY_COMPARE(m_boxes, 1);
        QCOMPARE(s->currentIndex(), 0);
        QCOMPARE(w->Config().ASSecond, 0);
        // 0:01:05 is fine, and the record clock stops there and not before.
        m->setCurrentIndex(1);
        // The minute is set first on purpose. With the minute still at 0 this step would give
        // 0:00:05 again and be refused.
        s->setCurrentIndex(5);
        QCOMPARE(w->Config().AutoStop, 2);
        // A reference to the live record, not a copy, so the comparisons after the reset below see
        // the new values.
        const ConfigInfo& c = w->Config();
        // 0:01:05 is 1 * 60 + 5 = 65 seconds, so a recording of 64 seconds is not yet due and one
        // of 65 is.
        QVERIFY(!rectime::AutoStopDue(c.AutoStop, c.ASHour, c.ASMinute, c.ASSecond, 64));
        QVERIFY(rectime::AutoStopDue(c.AutoStop, c.ASHour, c.ASMinute, c.ASSecond, 65));
        // The page's reset goes to 0:00:00 at once, without a refused step.
        m_boxes = 0;
        m_answer = QMessageBox::Yes;
        d()->slot_btn_rec_option_init();
        m_answer = QMessageBox::No;
        // The one box is the reset's own question. Had the reset put the minute to 0 while the
        // second was still 5, the time would have passed through 0:00:05 and the refusal would
        // have made it two.
        QCOMPARE(m_boxes, 1);
        QCOMPARE(QVector<int>({c.ASHour, c.ASMinute, c.ASSecond}), QVector<int>({0, 0, 0}));
        QCOMPARE(QVector<int>({h->currentIndex(), m->currentIndex(), s->currentIndex()}),
                 QVector<int>({0, 0, 0}));
        QCOMPARE(c.AutoStop, 0);
        // With automatic stop back at 0 the time boxes are locked again, the opposite of the check
        // near the start.
        QVERIFY(!h->isEnabled());
        d()->slot_btn_close();
    }

    void shortcutsRefuseDuplicatesAndActAtOnce()
    {
        open();
        QTest::mouseClick(u()->m_btn_shortkey, Qt::LeftButton);
        QVERIFY(u()->m_info_shortcut_sa->isVisible());
        // Each row's caption names what its key does.
        const char* const actions[18] = {"record", "pause",    "colour", "eraser",   "eraser",    "erase",
                                         "camera", "mode",     "pen",    "tool bar", "highlight", "undo",
                                         "redo",   "previous", "next",   "paste",    "start",     "end"};
        // The rows count from 1 in the object names and from 0 in the array. A caption needs only
        // to contain the word, in any case, so its wording may be longer.
        for (int n = 1; n <= 18; ++n) {
            auto* chb = d()->findChild<QCheckBox*>(QStringLiteral("m_info_shortcut_chb%1").arg(n));
            QVERIFY(chb);
            QVERIFY2(chb->text().contains(QLatin1String(actions[n - 1]), Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("row %1: %2").arg(n).arg(chb->text())));
        }
        QLineEdit* f3 = u()->m_info_shortcut_lineEdit3;
        QLineEdit* f4 = u()->m_info_shortcut_lineEdit4;
        QLineEdit* f8 = u()->m_info_shortcut_lineEdit8;
        // A click on a field takes the next key report.
        QTest::mouseClick(f4, Qt::LeftButton);
        // Holds the number of the row whose field is waiting for a key, and 0 when none is.
        QCOMPARE(d()->m_nKeyInputEditIndex, 4);
        // The settings window shares the main window's key entry point: while a field is waiting,
        // the report fills that field, shown here as the plain key name F5.
        w->ShortCutKey(QStringLiteral("0#0#0#F5"));
        QCOMPARE(f4->text(), QStringLiteral("F5"));
        QTest::mouseClick(f3, Qt::LeftButton);
        w->ShortCutKey(QStringLiteral("0#0#0#F5"));
        QCOMPARE(f3->text(), QStringLiteral("F5"));
        // Rows 3 and 4 now both hold F5. Both are marked, not just the one typed last, while row 8
        // with another key stays unmarked.
        QVERIFY(d()->m_bShortKeyDuplicate);
        QVERIFY(f3->styleSheet().contains(QLatin1String("#CCFF00")));
        QVERIFY(f4->styleSheet().contains(QLatin1String("#CCFF00")));
        QVERIFY(!f8->styleSheet().contains(QLatin1String("#CCFF00")));
        // Leaving is refused with the warning; nothing is stored.
        m_boxes = 0;
        m_answer = QMessageBox::Yes;
        QTest::mouseClick(u()->m_btn_close, Qt::LeftButton);
        m_answer = QMessageBox::No;
        // Exactly one box, the warning. Even with Yes as the chosen answer the window has to stay
        // open, since a duplicate cannot be confirmed away.
        QCOMPARE(m_boxes, 1);
        QVERIFY(d()->isVisible());
        // The field shows F5 but the record still has F9: an edit stays on the page until leaving
        // it succeeds.
        QCOMPARE(w->Config().ShortKey4_Value, QStringLiteral("F9"));
        // A click elsewhere ends the capture: the next key changes nothing.
        QCOMPARE(d()->m_nKeyInputEditIndex, 0);
        w->ShortCutKey(QStringLiteral("0#0#0#F6"));
        QCOMPARE(f3->text(), QStringLiteral("F5"));
        // Turning row 3 off clears the marking; the close saves.
        u()->m_info_shortcut_chb3->setChecked(false);
        // Both fields still read F5, but a row that is off does not take part in the comparison,
        // so only row 4 uses the key.
        QVERIFY(!d()->m_bShortKeyDuplicate);
        QVERIFY(!f4->styleSheet().contains(QLatin1String("#CCFF00")));
        QTest::mouseClick(u()->m_btn_close, Qt::LeftButton);
        QVERIFY(!d()->isVisible());
        QCOMPARE(w->Config().ShortKey4_Value, QStringLiteral("F5"));
        QCOMPARE(w->Config().ShortKey3_Use, false);
        QCOMPARE(fileValue(QStringLiteral("Shortkey/ShortKey4_Value")), QStringLiteral("F5"));

        // The new key erases by stroke in this run; the old one no longer does.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        DrawingEngine& e = w->Draw();
        // Starts from the free pen, so both results can be told apart: F9 has to leave ekFree in
        // place, and F5 has to switch to ekFreeEraser.
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        w->ShortCutKey(QStringLiteral("0#0#0#F9"));
        QCOMPARE(e.tools.state().event_kind[0], int(ekFree));
        w->ShortCutKey(QStringLiteral("0#0#0#F5"));
        QCOMPARE(e.tools.state().event_kind[0], int(ekFreeEraser));
        w->ClickDrawBtn(QStringLiteral("ekFree"));

        // An emptied row never answers an empty report.
        w->Settings().setShortcut(6, w->Config().ShortKey6_Use, QString());
        // Row 6 now stores an empty key. A plain comparison of texts would find it equal to an
        // empty report and trigger its action.
        QVERIFY(ShortcutTable::matches(w->Config(), QString()).isEmpty());

        // The page's reset restores the texts, not the check boxes.
        open();
        d()->slot_btn_shortkey();
        m_answer = QMessageBox::Yes;
        d()->slot_btn_shortkey_init();
        m_answer = QMessageBox::No;
        QCOMPARE(f4->text(), QStringLiteral("F9"));
        QCOMPARE(f3->text(), QStringLiteral("Shift+C"));
        // Row 3 was turned off earlier in this test and stays off, although its key text is back
        // at the default.
        QVERIFY(!u()->m_info_shortcut_chb3->isChecked());
        // Puts all the check boxes on again, which the page's reset has just been shown not to do.
        // The loop at the end depends on it for rows 3 and 5.
        d()->slot_btn_total_check();
        // Escape is sent straight to the dialog, so the result does not depend on which widget has
        // the focus. This way of closing has to save the page as well.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d(), &esc);
        QVERIFY(!d()->isVisible());
        for (int n = 1; n <= 18; ++n) {
            QCOMPARE(w->Config().ShortKeyUse(n), true);
            QCOMPARE(w->Config().ShortKeyValue(n), DefaultShortKeyValue(n));
        }
    }

    void pagesAndTabs_data()
    {
        // The group is counted from 1 and is also what m_curr_env has to hold afterwards. Tab 0
        // means the group is tested without choosing a tab, and page is the object name of the
        // scroll area that should show.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("page");
        QTest::newRow("devices") << 1 << 1 << "m_rec_device_sa";
        QTest::newRow("recording options") << 1 << 2 << "m_rec_option_sa";
        QTest::newRow("common") << 2 << 1 << "m_base_common_sa";
        QTest::newRow("window mode") << 2 << 2 << "m_base_windowmode_sa";
        QTest::newRow("board mode") << 2 << 3 << "m_base_pansor_sa";
        QTest::newRow("language") << 2 << 4 << "m_base_lang_sa";
        QTest::newRow("shortcuts") << 3 << 0 << "m_info_shortcut_sa";
        QTest::newRow("information") << 6 << 0 << "m_info_program_sa";
    }
    void pagesAndTabs()
    {
        QFETCH(int, group);
        QFETCH(int, tab);
        QFETCH(QString, page);
        open();
        // Indexed by group - 1, so information, group 6, sits at place 5. Groups 4 and 5 have no
        // button here and must not appear in the rows.
        QPushButton* groups[] = {
            u()->m_btn_rec_set, u()->m_btn_env_set, u()->m_btn_shortkey, nullptr, nullptr, u()->m_btn_info};
        QPushButton* tabs[] = {u()->m_btn_tab1, u()->m_btn_tab2, u()->m_btn_tab3, u()->m_btn_tab4};
        QTest::mouseClick(groups[group - 1], Qt::LeftButton);
        if (tab > 0)
            QTest::mouseClick(tabs[tab - 1], Qt::LeftButton);
        // Checking the name alone would miss a page left showing behind the right one, and would
        // pass if none showed; the count has to be exactly 1.
        int shown = 0;
        for (QScrollArea* a : d()->findChildren<QScrollArea*>())
            if (a->isVisible()) {
                ++shown;
                QCOMPARE(a->objectName(), page);
            }
        QCOMPARE(shown, 1);
        QCOMPARE(d()->m_curr_env, group);
        // Pressing the checked button again changes nothing.
        if (tab > 0) {
            // A checkable button normally goes off when clicked again, which would leave the group
            // with no chosen tab.
            QTest::mouseClick(tabs[tab - 1], Qt::LeftButton);
            QVERIFY(tabs[tab - 1]->isChecked());
        }
        d()->slot_btn_close();
    }

    // A switch keeps clear of its title's text and of the row's other
    // controls, on every page that has switches.
    void switchesStandClearOfTheirRows_data() { pagesAndTabs_data(); }
    void switchesStandClearOfTheirRows()
    {
        QFETCH(int, group);
        QFETCH(int, tab);
        open();
        QPushButton* groups[] = {
            u()->m_btn_rec_set, u()->m_btn_env_set, u()->m_btn_shortkey, nullptr, nullptr, u()->m_btn_info};
        QPushButton* tabs[] = {u()->m_btn_tab1, u()->m_btn_tab2, u()->m_btn_tab3, u()->m_btn_tab4};
        QTest::mouseClick(groups[group - 1], Qt::LeftButton);
        if (tab > 0)
            QTest::mouseClick(tabs[tab - 1], Qt::LeftButton);
        // Eight pixels at a ratio of 1, scaled with the display: a ratio of 1.5 asks for 12.
        const int gap = int(8 * d()->m_dpi_ratio);
        // The search covers the whole dialog, so switches on pages that are not showing are passed
        // over. A page without switches has nothing to check and passes.
        for (Switch* sw : d()->findChildren<Switch*>()) {
            if (!sw->isVisible())
                continue;
            QWidget* row = sw->parentWidget();
            const QRect at = sw->geometry();
            // Only siblings of the switch are taken, because their geometry is in the same
            // parent's coordinates and can be compared with it directly.
            for (QLabel* l : row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                const QRect t = l->geometry();
                // Left out are labels that cannot run into the switch: hidden or empty ones, those
                // that start level with it or to its right, and those wholly above or below it.
                if (!l->isVisible() || l->text().isEmpty() || t.x() >= at.x() || t.bottom() < at.top() ||
                    t.top() > at.bottom())
                    continue;
                // The style sheet's font may not be applied until the label is polished; measured
                // before that, the text could come out too narrow.
                l->ensurePolished();
                // The end of the drawn text is worked out from the font, since the label may be
                // wider or narrower than its text. A label at x 20 with no margin and 100 pixels
                // of text ends at 120, so at a ratio of 1 its switch may start at 128 or later.
                const int textEnd =
                    t.x() + l->contentsRect().left() + l->fontMetrics().horizontalAdvance(l->text());
                // Two conditions: the text keeps the gap, and the label's own rectangle does not
                // reach under the switch even where it is empty.
                QVERIFY2(at.x() - textEnd >= gap && at.x() > t.right(),
                         qPrintable(QStringLiteral("%1 ends at %2, its switch starts at %3")
                                        .arg(l->objectName())
                                        .arg(textEnd)
                                        .arg(at.x())));
            }
            for (QPushButton* b : row->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
                QVERIFY2(!b->isVisible() || !b->geometry().intersects(at), qPrintable(b->objectName()));
        }
        d()->slot_btn_close();
    }

    void informationPage()
    {
        // The account row shows who is signed in when the window opens, kept
        // for the next start or not.
        w->Settings().setAccountField(&ConfigInfo::User_LoginSuccess, false);
        w->Settings().setAccountField(&ConfigInfo::User_Grade, 2);
        w->Settings().setAccountField(&ConfigInfo::User_ID, QStringLiteral("ann@example.org"));
        // With no nickname the row falls back to the account ID, which is the text checked below.
        w->Settings().setAccountField(&ConfigInfo::UserNickName, QString());
        open();
        QCOMPARE(u()->m_info_program_login_lbl2->text(), QStringLiteral("ann@example.org"));
        // isHidden asks about the button's own flag. isVisible would also be false just because
        // the information page is not the one showing.
        QVERIFY(!u()->m_info_program_logout_btn->isHidden());
        d()->slot_btn_close();
        // A remembered account that has not logged in this run is nobody's.
        w->Settings().setAccountField(&ConfigInfo::User_LoginSuccess, true);
        // Grade 0 together with the kept flag is the remembered but not signed-in state. It is set
        // before open() because the account row is filled as the window opens.
        w->Settings().setAccountField(&ConfigInfo::User_Grade, 0);
        open();
        QCOMPARE(u()->m_info_program_login_lbl2->text(), QString());
        QVERIFY(u()->m_info_program_logout_btn->isHidden());
        w->Settings().setAccountField(&ConfigInfo::User_LoginSuccess, false);
        d()->slot_btn_info();
        QVERIFY(u()->m_info_program_ver_lbl->text().contains(w->Config().quenda_version));
        QCOMPARE(w->Config().quenda_version, QString::fromLatin1(kConfigProgramVersion));
        // The licence line shows whole, clear of the account row below it.
        const auto* licence = d()->findChild<QLabel*>("m_info_program_licence_lbl");
        QVERIFY(licence);
        QVERIFY(licence->text().contains("AGPL"));
        // A label narrower than its text would cut the line off, so its width is held against the
        // measured text.
        QVERIFY(licence->width() >= licence->fontMetrics().horizontalAdvance(licence->text()));
        QVERIFY(licence->geometry().bottom() < u()->m_info_program_login_lbl1->y());
        // A name from the server is shown as it is, never as markup.
        const QString name = QStringLiteral("<b>Ann</b> <a href=\"file:///etc\">x</a>");
        d()->Set_UserInfo_WithAutosize(name);
        // A QLabel left at its default format guesses whether a text is rich and would render
        // these tags; plain text shows them as typed.
        QCOMPARE(u()->m_info_program_login_lbl2->textFormat(), Qt::PlainText);
        QCOMPARE(u()->m_info_program_login_lbl2->text(), name);
        QVERIFY(!u()->m_info_program_logout_btn->isHidden());
        d()->Set_UserInfo_WithAutosize(QString());
        QVERIFY(u()->m_info_program_logout_btn->isHidden());
        // Only web pages open, and each closes the window.
        m_opened.clear();
        u()->m_info_program_qa_btn->click();
        QVERIFY(!d()->isVisible());
        open();
        // Both slots are called directly with addresses that are not web pages. Their schemes have
        // handlers too, so opening either would add to m_opened.
        d()->slot_label_homepage(QStringLiteral("file:///etc/passwd"));
        d()->slot_label_cutinfo(QStringLiteral("javascript:alert(1)"));
        // The single entry is the one from the question button above. The count is checked first
        // because the next lines read entry 0.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened[0].scheme(), QStringLiteral("https"));
        QVERIFY(m_opened[0].path().endsWith(QLatin1String("/theme/basic/faq.php")));
    }

    void cleanupTestCase()
    {
        // The handlers point at this object, so they are taken back before it goes away.
        for (const char* scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        // The window is destroyed here, while the application object still exists, as widgets
        // require.
        w.reset();
    }
};

VISTREL_WINDOW_TEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
