// Settings that hold in the real main window, against a hand-made
// "Config.ini" with a non-default value for every key: a run in which nobody
// changes anything (also with the settings dialog opened and closed) writes
// every value back as it was; the folder and options panels' resets return
// only their own values; the stored highlight colour is read as stored.

#include "mainwindow/Note_MainDialog.h"

#include "core/brand/Brand.h"
#include "core/settings/ConfigDefaults.h"
#include "online/web/OnlineSettings.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/options/Note_OptionWidget.h"
#include "settings/dialog/EnvSetDlg.h"
#include "tests/common/HandMadeConfig.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include "ui_EnvSetDlg.h"

#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace
{

QString home(const QString& sub)
{
    return QDir::homePath() + QLatin1Char('/') + sub;
}

} // namespace

class TestSettingsKept : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    QString configFile() const { return brand::settingsFilePath(); }

    void start()
    {
        handmade::write(configFile(), QDir::homePath());
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->Form().state().m_bInitDone);
    }
    // Closes the window as the user does; the keys whose value is not the
    // hand-made one (or the one `changed` gives), one line each.
    QStringList closeAndDiffer(const QMap<QString, QString>& changed = {})
    {
        w->close();
        w.reset();
        return handmade::differences(configFile(), QDir::homePath(), changed);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(handmade::makeHome(QDir::homePath()));
        // No service answers: the start is an offline one.
        QSettings online(online::OnlineSettings::fileBeside(configFile()), QSettings::IniFormat);
        online.setValue(QStringLiteral("Online/WebServiceHost"), QStringLiteral("127.0.0.1"));
        online.setValue(QStringLiteral("Online/WebServicePort"), 9);
        online.setValue(QStringLiteral("Online/OnlineCheckTimeoutMs"), 500);
        online.sync();
    }

    void untouchedRunKeepsEveryValue()
    {
        start();
        QCOMPARE(closeAndDiffer(), QStringList());
    }

    // Opening the settings dialog and closing it changes nothing either.
    void openedAndClosedDialogKeepsEveryValue()
    {
        start();
        EnvSetDlg* dlg = w->m_envset_dlg;
        w->Slot_Env();
        QTRY_VERIFY(dlg->isVisible());
        // The dialog shows the stored values, the highlight as stored.
        Ui::EnvSetDlg* u = dlg->ui;
        QCOMPARE(u->m_rec_option_cursor_slider1->value(), 30);
        QCOMPARE(u->m_rec_option_cursor_slider2->value(), 70);
        QCOMPARE(QColor(dlg->m_highlight_button_color.rgb()),
                 w->WindowModeFloatingWidgetNew->CheckedPenColor());
        u->m_btn_close->click();
        QTRY_VERIFY(!dlg->isVisible());
        QCOMPARE(closeAndDiffer(), QStringList());
    }

    // The stored "r/g/b" colour is the highlight's when it does not follow
    // the pen.
    void highlightColourIsReadAsStored()
    {
        start();
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_pen_check, false);
        QCOMPARE(w->Highlight().colourFor(QColor(255, 0, 0)), QColor(10, 20, 30, 200));
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_pen_check, true);
        QCOMPARE(w->Highlight().colourFor(QColor(255, 0, 0)), QColor(255, 0, 0, 200));
        QCOMPARE(closeAndDiffer(), QStringList());
    }

    // The panels' own reset buttons: the folder panel's returns the three
    // folders, the options panel's the ten options; nothing else moves, and
    // the other panel still shows its own values.
    void panelResetsReturnOnlyTheirOwnValues_data()
    {
        QTest::addColumn<bool>("folders");
        QTest::newRow("folder panel") << true;
        QTest::newRow("options panel") << false;
    }
    void panelResetsReturnOnlyTheirOwnValues()
    {
        QFETCH(bool, folders);
        start();
        w->OptMenu();
        w->OptConfigWidget();
        if (folders)
            w->OptFolderWidget();
        else
            w->OptOptionWidget();
        QWidget* panel = folders ? static_cast<QWidget*>(w->FolderWidget) : w->OptionWidget;
        QTRY_VERIFY(panel->isVisible());
        panel->findChild<QPushButton*>(QStringLiteral("Btn_Init"))->click();

        ConfigInfo defaults;
        const ConfigEnvironment env = ConfigEnvironment::current();
        ApplyConfigDefaults(defaults, env, true, true);
        QMap<QString, QString> reset;
        if (folders) {
            reset[QStringLiteral("Normal/proj")] = defaults.proj;
            reset[QStringLiteral("Record/Path")] = defaults.Path;
            reset[QStringLiteral("Normal/savenote")] = defaults.savenote;
            QCOMPARE(w->FolderWidget->findChild<QTextEdit*>("textEdit_SaveProjectPath")->toPlainText(),
                     defaults.proj);
            // The options panel keeps showing the stored options.
            QCOMPARE(w->Config().BasePage, 1);
            QCOMPARE(w->Config().menu_location, 3);
        } else {
            auto b = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
            reset[QStringLiteral("Option/BasePage")] = QString::number(defaults.BasePage);
            reset[QStringLiteral("Option/PentipType")] = QString::number(defaults.PentipType);
            reset[QStringLiteral("Option/MenuLocation")] = QString::number(defaults.menu_location);
            reset[QStringLiteral("Option/DblFloatingMove")] = b(defaults.floating_move);
            reset[QStringLiteral("Option/AutoAllClear")] = b(defaults.AutoAllClear);
            reset[QStringLiteral("Option/erase")] = b(defaults.erase);
            reset[QStringLiteral("Option/ZoomPenThickFix")] = b(defaults.ZoomPenThickFix);
            reset[QStringLiteral("Option/cursor")] = b(defaults.cursor);
            reset[QStringLiteral("Normal/dual")] = b(defaults.dual);
            reset[QStringLiteral("Option/UseMultiWrite")] = b(defaults.UseMultiWrite);
            QCOMPARE(w->Config().proj, home(QStringLiteral("projects")));
            QCOMPARE(w->FolderWidget->findChild<QTextEdit*>("textEdit_SaveProjectPath")->toPlainText(),
                     home(QStringLiteral("projects")));
        }
        // Closing the hub writes the file.
        w->Widget_Clear(QString());
        QTRY_VERIFY(!w->ConfigWidget->isVisible());
        QCOMPARE(closeAndDiffer(reset), QStringList());
    }

    // Escape on the hub closes every menu and panel; the settings dialog
    // takes the window-mode bar's pen colour when it opens.
    void hubEscapeAndDialogPenColour()
    {
        start();
        w->OptMenu();
        w->OptConfigWidget();
        QTRY_VERIFY(w->ConfigWidget->isVisible());
        QTest::keyClick(w->ConfigWidget, Qt::Key_Escape);
        QTRY_VERIFY(!w->ConfigWidget->isVisible() && !w->MenuWidget->isVisible());

        Note_WindowModeFloatingWidgetNew* bar = w->WindowModeFloatingWidgetNew;
        bar->OptColorBtnTemp(11, 13);
        bar->SetColorBtnChecked(2);
        w->Slot_Env();
        QTRY_VERIFY(w->m_envset_dlg->isVisible());
        // Following the pen, the sample shows the bar's colour 2.
        QCOMPARE(QColor(w->m_envset_dlg->m_highlight_button_color.rgb()), bar->m_penColors[13]);
        w->m_envset_dlg->ui->m_btn_close->click();
        QTRY_VERIFY(!w->m_envset_dlg->isVisible());

        // Asked from the tray about the running camera preview, No brings
        // the window back instead of opening the dialog.
        w->hide();
        w->Recording().setCamPreviewShown(true);
        w->Slot_Env(); // the test window's guard answers No
        QVERIFY(!w->m_envset_dlg->isVisible());
        QTRY_VERIFY(w->isVisible());
        w->Recording().setCamPreviewShown(false);
        w->close();
        w.reset();
    }
};

VISTREL_WINDOW_TEST_MAIN(TestSettingsKept)
#include "tst_settings_kept.moc"
