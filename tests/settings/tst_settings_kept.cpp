// Settings that hold in the real main window, against a hand-made
// "Config.ini" with a non-default value for every key: a run in which nobody
// changes anything (also with the settings dialog opened and closed) writes
// every value back as it was; the folder and options panels' resets return
// only their own values; the stored highlight colour is read as stored.

#include "mainwindow/Note_MainDialog.h"

#include "core/brand/Brand.h"
#include "core/settings/ConfigDefaults.h"
#include "core/settings/ConfigKeys.h"
#include "core/util/iUtil.h"
#include "online/web/OnlineSettings.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/options/Note_OptionWidget.h"
#include "settings/dialog/EnvSetDlg.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include "ui_EnvSetDlg.h"

#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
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

QString keyOf(const ConfigKeyDef& k)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(k.group), QLatin1String(k.key));
}

// Keys the run itself owns: the program's version, the fixed "color" and
// "toolpos", the empty database keys, the screens of this run, the grade
// that every start works out anew, and how the run ended.
bool runOwned(const QString& key)
{
    static const QStringList owned{"Normal/version", "Note/color",         "Option/toolpos",
                                   "Option/MonitorCount", "UserInfo/UserGrade", "LastAppStatus/LastIsCrash",
                                   "LastAppStatus/LastQDKName"};
    return owned.contains(key) || key.startsWith(QLatin1String("Database/"));
}

// A valid value other than the default for every key the user owns.
QMap<QString, QString> handMade()
{
    QMap<QString, QString> v;
    auto rgb = [&v](int pen, int index) {
        const QColor c = iUtil::PenPaletteColor(index);
        v[QStringLiteral("PenColor/PenColor%1R").arg(pen)] = QString::number(c.red());
        v[QStringLiteral("PenColor/PenColor%1G").arg(pen)] = QString::number(c.green());
        v[QStringLiteral("PenColor/PenColor%1B").arg(pen)] = QString::number(c.blue());
        v[QStringLiteral("PenColor/PenColor%1Index").arg(pen)] = QString::number(index);
    };
    const QStringList text = {
        "Position/floatingX=100", "Position/floatingY=80", "Normal/dual=true", "Normal/language=1",
        "Normal/useenv=1", "Note/bgtrans=200", "Note/logotrans=150", "Note/logopos=1",
        "Option/BasePage=1", "Option/PentipType=3", "Option/MenuLocation=3", "Option/DblFloatingMove=true",
        "Option/AutoAllClear=true", "Option/erase=true", "Option/cursor=false", "Option/toolsave=true",
        "Option/upserver=up.example", "Option/updatetype=1", "Option/ShowImportMsg=true",
        "Option/UseCountDownRecScreen=false", "Option/UsePreviewRecScreen=false",
        "Option/UseWatermarkRecScreen=false", "Option/UsePressure=false", "Option/UseCursorHighlight=true",
        "Option/cursor_highlight_size=80", "Option/cursor_highlight_color=10/20/30",
        "Option/cursor_highlight_color_tran=200", "Option/cursor_highlight_pen_check=true",
        "Option/cursor_highlight_slider1=30", "Option/cursor_highlight_slider2=70", "Option/UseMultiWrite=false",
        "Option/SelectMonitor=0", "Option/ZoomPenThickFix=true", "Option/ProjectOpen=1",
        "Option/winmode_pen_type=2", "Option/winmode_freepen_thick=5", "Option/winmode_brush_thick=6",
        "Option/winmode_trans_thick=7", "Option/winmode_auto_pen_swap=false",
        "Option/winmode_laserpen_showtime=10", "Option/page_option=1", "Pen/FPenWidth1=2", "Pen/FPenWidth2=5",
        "Pen/FPenWidth3=8", "Pen/FPenWidth4=12", "PenTypeWidth/FreePenWidth=8", "PenTypeWidth/BrushPenWidth=9",
        "PenTypeWidth/TransPenWidth=10", "BtnTypeChecked/PenType=2", "BtnTypeChecked/EraseType=2",
        "BtnTypeChecked/FigureType=5", "PenColor/winmode_color_info=4/9/2", "Record/Type=2", "Record/Name=true",
        "Record/Check=true", "Record/CamDevice=", "Record/MicDevice=NONE", "Record/ViewPos=2",
        "Record/VideoRatio=4", "Record/VideoPreset=1", "Record/VideoQuality=1", "Record/VideoFrameRate=3",
        "Record/AudioQuality=1", "Record/AudioBitRate=4", "Record/ScreenPreset=1", "Record/ScreenQuality=2",
        "Record/ScreenFrameRate=2", "Record/PreviewShape=3", "Record/PCSoundRecord=true",
        "Record/ScreenRecordMonitor=0", "Record/ScreenRecordMonitorRT=10/20/320/240",
        "Record/OpencvPreviewRT=30/40/160/120", "Record/AutoStop=1", "Record/ASHour=1", "Record/ASMinute=2",
        "Record/ASSecond=3", "Record/ASNextAction=1", "Record/RecExtesion=1", "Spot/SpotTrans=3",
        "Spot/SpotSize=300", "Spot/SpotType=2", "Blind/BlindTrans=3", "iStream/SaveID=1", "iStream/ID=teacher",
        "iStream/Server=upload.example", "iStream/Port=6000", "UserInfo/UserID=t@x.yz",
        "UserInfo/UserNickName=Nick", "UserInfo/UserLoginSuccess=false", "UserInfo/UserSocial=true",
        "UserInfo/UserSiteCode=site7", "UserInfo/UserIdx=42"};
    for (const QString& line : text) {
        const int eq = line.indexOf(QLatin1Char('='));
        v[line.left(eq)] = line.mid(eq + 1);
    }
    v[QStringLiteral("Normal/proj")] = home(QStringLiteral("projects"));
    v[QStringLiteral("Normal/savenote")] = home(QStringLiteral("notes"));
    v[QStringLiteral("Record/Path")] = home(QStringLiteral("contents"));
    v[QStringLiteral("Note/bgfile")] = home(QStringLiteral("back.png"));
    v[QStringLiteral("Note/logofile")] = home(QStringLiteral("logo.png"));
    rgb(1, 3);
    rgb(2, 5);
    rgb(3, 7);
    for (int n = 1; n <= ConfigInfo::kShortKeyCount; ++n) {
        v[QStringLiteral("Shortkey/ShortKey%1_Use").arg(n)] = QStringLiteral("false");
        v[QStringLiteral("Shortkey/ShortKey%1_Value").arg(n)] =
            n <= 12 ? QStringLiteral("Ctrl+F%1").arg(n) : QStringLiteral("Ctrl+Alt+%1").arg(n - 12);
    }
    return v;
}

void writeHandMade(const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile::remove(file);
    QSettings s(file, QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    const QMap<QString, QString> v = handMade();
    for (auto it = v.begin(); it != v.end(); ++it)
        s.setValue(it.key(), it.value());
    s.sync();
}

// The file's value of a key as text ("true"/"false" for bools).
QString stored(QSettings& s, const ConfigKeyDef& k)
{
    const QVariant v = s.value(keyOf(k));
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

bool sameValue(const ConfigKeyDef& k, const QString& a, const QString& b)
{
    if (k.type == ConfigKeyDef::Type::Bool) {
        auto truth = [](const QString& t) { return !(t == QLatin1String("0") || t.toLower() == QLatin1String("false")); };
        return truth(a) == truth(b);
    }
    return a == b;
}

} // namespace

class TestSettingsKept : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    QString configFile() const { return brand::settingsFilePath(); }

    void start()
    {
        writeHandMade(configFile());
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->m_bInitDone);
        QTest::qWait(100); // the start's queued steps
    }
    // Closes the window as the user does and names every key whose value is
    // not the hand-made one, except those in `changed`, which must hold
    // `expected` instead.
    QStringList closeAndDiffer(const QMap<QString, QString>& changed = {})
    {
        w->close();
        w.reset();
        QSettings s(configFile(), QSettings::IniFormat);
        s.setIniCodec("UTF-8");
        const QMap<QString, QString> want = handMade();
        QStringList differ;
        for (const ConfigKeyDef& k : ConfigKeyTable()) {
            const QString key = keyOf(k);
            if (runOwned(key))
                continue;
            const QString expected = changed.contains(key) ? changed.value(key) : want.value(key);
            const QString got = stored(s, k);
            if (!sameValue(k, got, expected))
                differ << QStringLiteral("%1: %2 instead of %3").arg(key, got, expected);
        }
        return differ;
    }

private slots:
    void initTestCase()
    {
        for (const char* folder : {"projects", "notes", "contents"})
            QVERIFY(QDir().mkpath(home(QLatin1String(folder))));
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QVERIFY(picture.save(home(QStringLiteral("back.png"))));
        QVERIFY(picture.save(home(QStringLiteral("logo.png"))));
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
        QCOMPARE(QColor(dlg->m_highlight_button_color.rgb()), w->WindowModeFloatingWidgetNew->CheckedPenColor());
        u->m_btn_close->click();
        QTRY_VERIFY(!dlg->isVisible());
        QCOMPARE(closeAndDiffer(), QStringList());
    }

    // The stored "r/g/b" colour is the highlight's when it does not follow
    // the pen.
    void highlightColourIsReadAsStored()
    {
        start();
        w->config_info.cursor_highlight_pen_check = false;
        QCOMPARE(w->HighlightColorFor(QColor(255, 0, 0)), QColor(10, 20, 30, 200));
        w->config_info.cursor_highlight_pen_check = true;
        QCOMPARE(w->HighlightColorFor(QColor(255, 0, 0)), QColor(255, 0, 0, 200));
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
            QCOMPARE(w->config_info.BasePage, 1);
            QCOMPARE(w->config_info.menu_location, 3);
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
            QCOMPARE(w->config_info.proj, home(QStringLiteral("projects")));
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
        w->is_cam_preview_show = true;
        w->Slot_Env(); // the test window's guard answers No
        QVERIFY(!w->m_envset_dlg->isVisible());
        QTRY_VERIFY(w->isVisible());
        w->is_cam_preview_show = false;
        w->close();
        w.reset();
    }
};

VISTREL_WINDOW_TEST_MAIN(TestSettingsKept)
#include "tst_settings_kept.moc"
