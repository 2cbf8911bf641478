// The panels that show a setting follow the settings record: a change made
// through the record alone (as the settings window, a reset or a sign-in
// make it) shows on each panel built before it, and a panel built after it
// shows it from the start.

#include "mainwindow/Note_MainDialog.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/language/LanguageGrid.h"
#include "panels/language/Note_LanguageWidget.h"
#include "panels/options/Note_OptionWidget.h"
#include "panels/options/OptionRules.h"
#include "panels/useenv/Note_UseEnvWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/controls/Switch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

using W = Note_MainDialog;

// Searches the labels at any depth under the panel and needs the whole text to match, so a path
// shown shortened or with a caption in the same label does not count.
bool hasLabel(QWidget* panel, const QString& text)
{
    for (QLabel* l : panel->findChildren<QLabel*>())
        if (l->text() == text)
            return true;
    return false;
}

// The three steps are separate calls so that the two tests can run build and change in either
// order. After both orders shown must give true.
struct Case {
    const char* name;
    std::function<void(W&)> build;  // the panel the case looks at
    std::function<void(W&)> change; // through the record only
    std::function<bool(W&)> shown;  // the panel shows the change
};

// The note and recordings rows append "2" and "3". hasLabel looks at the whole folder panel, so a
// path of its own for each row keeps one folder's label from passing for another's.
const QString kFolder = QStringLiteral("/srv/lessons/shown-folder");

const QVector<Case>& cases()
{
    // Built on the first call and kept for the run, so a row number from a _data function means
    // the same case later and references into the list stay valid.
    static const QVector<Case> list = {
        {"project folder", [](W& w) { w.FolderWidget.get(); },
         [](W& w) { w.Settings().setProjectFolder(kFolder); },
         [](W& w) { return hasLabel(w.FolderWidget, kFolder); }},
        {"note folder", [](W& w) { w.FolderWidget.get(); }, [](W& w) { w.Settings().setNoteFolder(kFolder + "2"); },
         [](W& w) { return hasLabel(w.FolderWidget, kFolder + "2"); }},
        {"recordings folder", [](W& w) { w.FolderWidget.get(); },
         [](W& w) { w.Settings().setRecordFolder(kFolder + "3"); },
         [](W& w) { return hasLabel(w.FolderWidget, kFolder + "3"); }},
        {"language", [](W& w) { w.LanguageWidget.get(); }, [](W& w) { w.Settings().setLanguage(3); },
         [](W& w) {
             // The button is looked up by the object name LanguageGrid gives language 3, and a
             // missing button fails the case instead of being dereferenced.
             auto* b = w.LanguageWidget->findChild<QPushButton*>(LanguageGrid::buttonName(3));
             return b && b->isChecked();
         }},
        {"usage environment", [](W& w) { w.UseEnvWidget.get(); },
         [](W& w) { w.Settings().setBoardOption(&ConfigInfo::useenv, w.Config().useenv == 1 ? 2 : 1); },
         [](W& w) { return w.UseEnvWidget->combo()->currentIndex() == w.Config().useenv - 1; }},
        {"base page", [](W& w) { w.OptionWidget.get(); },
         [](W& w) { w.Settings().setBoardOption(&ConfigInfo::BasePage, w.Config().BasePage == 2 ? 1 : 2); },
         [](W& w) {
             // PageButton gives a position counted from 0 while the object names count from 1, so
             // position 0 is looked up as Btn_Page1. A negative position fails the case below.
             const int b = OptionRules::PageButton(w.Config().BasePage);
             const QString name = QStringLiteral("Btn_Page%1").arg(b + 1);
             auto* button = w.OptionWidget->findChild<QPushButton*>(name);
             return b >= 0 && button && button->isChecked();
         }},
        {"menu location", [](W& w) { w.OptionWidget.get(); },
         [](W& w) {
             // Picks a value other than the current one, so the write is a real change whatever
             // the default is: 1 becomes 0, anything else becomes 1.
             w.Settings().setLayoutOption(&ConfigInfo::menu_location, w.Config().menu_location == 1 ? 0 : 1);
         },
         [](W& w) {
             auto* combo = w.OptionWidget->findChild<QComboBox*>(QStringLiteral("comboBox"));
             // The stored location is not compared with the index directly; ComboIndex translates
             // it first.
             return combo && combo->currentIndex() == OptionRules::ComboIndex(w.Config().menu_location);
         }},
        {"file name before a recording", [](W& w) { w.ContentsSetWidget.get(); },
         [](W& w) { w.Settings().setRecordOption(&ConfigInfo::Name, !w.Config().Name); },
         [](W& w) { return w.ContentsSetWidget->SwitchFileName()->isChecked() == w.Config().Name; }},
        {"camera ratio", [](W& w) { w.RecCameraSetWidget.get(); },
         [](W& w) {
             w.Settings().setCaptureOption(&ConfigInfo::rec_videoratio, w.Config().rec_videoratio == 0 ? 1 : 0);
         },
         [](W& w) { return w.RecCameraSetWidget->GetCheckedRatio() == w.Config().rec_videoratio; }},
        {"upload server", [](W& w) { w.ContentsUploadSetWidget.get(); },
         [](W& w) { w.Settings().setAccountField(&ConfigInfo::Server, QStringLiteral("upload.example.org")); },
         [](W& w) { return w.ContentsUploadSetWidget->GetServer() == QStringLiteral("upload.example.org"); }},
        {"kept upload ID", [](W& w) { w.ContentsUploadLoginWidget.get(); },
         [](W& w) {
             // The flag goes in before the ID, so the record already says the ID is kept when the
             // ID itself arrives.
             w.Settings().setAccountField(&ConfigInfo::SaveID, true);
             w.Settings().setAccountField(&ConfigInfo::ID, QStringLiteral("teacher.kept"));
         },
         [](W& w) { return w.ContentsUploadLoginWidget->lineEdit_ID->text() == QStringLiteral("teacher.kept"); }},
    };
    return list;
}

} // namespace

class TestSettingsViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<W> w;

private slots:
    // The column holds only the row number. The test function fetches it and takes the case from
    // cases(), so the callables need not pass through the test data.
    void changeThroughTheRecordShows_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << i;
    }

    // A fresh window per case, so a panel built by one case is not built
    // for the next.
    void changeThroughTheRecordShows()
    {
        QFETCH(int, row);
        const Case& c = cases()[row];
        // A failed check returns before the reset at the end, so a window may still be held here;
        // the assignment destroys it once the new one is made.
        w = makeTestWindow(this);
        c.build(*w);
        c.change(*w);
        // Asked directly after the change with no waiting, so a panel has to follow the record
        // within the setter call; an update queued for later would fail here.
        QVERIFY2(c.shown(*w), c.name);
        w.reset();
    }

    // A panel built after the change shows it from its set-up.
    void panelBuiltLaterShowsTheRecord_data() { changeThroughTheRecordShows_data(); }
    void panelBuiltLaterShowsTheRecord()
    {
        QFETCH(int, row);
        const Case& c = cases()[row];
        w = makeTestWindow(this);
        // No build step has run yet, so the panel can only get the value by reading the record
        // while it is set up.
        c.change(*w);
        c.build(*w);
        QVERIFY2(c.shown(*w), c.name);
        w.reset();
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
VISTREL_WINDOW_TEST_MAIN(TestSettingsViews)
#include "tst_settings_views.moc"
