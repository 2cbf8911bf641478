// The side menu inside the real main window: the bar's menu button opens it,
// its entries reach their slots, the side panels stack by level, and the
// backdrop closes everything.

#include "mainwindow/Note_MainDialog.h"

#include "panels/backdrops/Backdrops.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/language/Note_LanguageWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/useenv/Note_UseEnvWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <memory>

class TestMenuWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    int menuWidth() const { return w->MenuWidget->width(); }
    int hubWidth() const { return w->ConfigWidget->width(); }
    void closeAll()
    {
        w->Widget_Clear(QString());
        QVERIFY(!w->MenuWidget->isVisible() && !w->BgWidget->isVisible());
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase() { w.reset(); }

    void builtHiddenAndRegistered()
    {
        for (const char* name : {"MenuWidget", "ConfigWidget", "FolderWidget", "LanguageWidget"}) {
            QWidget* p = w->Panel(QString::fromLatin1(name));
            QVERIFY2(p, name);
            QVERIFY(!p->isVisible());
            QCOMPARE(p->parentWidget(), w.get());
        }
        QCOMPARE(w->MenuWidget->width(), int(245 * w->DpiRatio()));
        QCOMPARE(w->FolderWidget->width(), int(335 * w->DpiRatio()));
        // The stored folders are shown from the start.
        QCOMPARE(w->FolderWidget->findChild<QTextEdit*>("textEdit_SaveProjectPath")->toPlainText(),
                 w->Config().proj);
    }

    void barButtonOpensAndBackdropCloses()
    {
        auto* button = w->HorizontalWidget->findChild<QPushButton*>(QStringLiteral("Btn_Menu"));
        QVERIFY(button);
        QVERIFY(w->HorizontalWidget->isVisible());
        button->click();
        QVERIFY(w->MenuWidget->isVisible());
        QVERIFY(w->BgWidget->isVisible());
        QTRY_COMPARE(w->MenuWidget->geometry(), QRect(0, 0, menuWidth(), w->height()));

        // The backdrop's press closes the menu after its slide.
        emit w->BgWidget->Signal_WidgetClose();
        QVERIFY(w->MenuWidget->isVisible());
        QTRY_VERIFY(!w->MenuWidget->isVisible());
        QVERIFY(!w->BgWidget->isVisible());
    }

    void entriesReachTheirPanels()
    {
        w->OptMenu();
        QTRY_COMPARE(w->MenuWidget->x(), 0);
        w->MenuWidget->entry(QStringLiteral("Btn_Config"))->click();
        QVERIFY(w->ConfigWidget->isVisible());
        QTRY_COMPARE(w->ConfigWidget->x(), menuWidth() - 1);

        // A level-3 panel keeps the menu and the hub; another of its level
        // takes its place.
        w->ConfigWidget->findChild<QPushButton*>("Btn_Folder")->click();
        QTRY_COMPARE(w->FolderWidget->x(), menuWidth() - 1 + hubWidth() - 1);
        w->ConfigWidget->findChild<QPushButton*>("Btn_Language")->click();
        QVERIFY(!w->FolderWidget->isVisible());
        QVERIFY(w->ConfigWidget->isVisible() && w->MenuWidget->isVisible());
        QTRY_COMPARE(w->LanguageWidget->x(), menuWidth() - 1 + hubWidth() - 1);
        QVERIFY(w->ConfigWidget->findChild<QPushButton*>("Btn_Language")->isChecked());

        // Another level-2 entry closes the hub, which writes the settings.
        QFile::remove(w->Settings().paths().m_config_file);
        w->MenuWidget->entry(QStringLiteral("Btn_MultiWrite"))->click();
        QVERIFY(w->MultiWrite->isVisible());
        QVERIFY(!w->ConfigWidget->isVisible() && !w->LanguageWidget->isVisible());
        QVERIFY(QFileInfo::exists(w->Settings().paths().m_config_file));
        QVERIFY(w->MenuWidget->entry(QStringLiteral("Btn_MultiWrite"))->isChecked());

        // Asking for the menu again closes every side panel, then the menu.
        w->OptMenu();
        QVERIFY(!w->MultiWrite->isVisible());
        QTRY_VERIFY(!w->MenuWidget->isVisible());
        QVERIFY(!w->MenuWidget->entry(QStringLiteral("Btn_MultiWrite"))->isChecked());
    }

    void useEnvPanelShowsAndStoresTheSetting()
    {
        QCOMPARE(w->Panel(QStringLiteral("UseEnvWidget")), static_cast<QWidget*>(w->UseEnvWidget));
        QVERIFY(!w->UseEnvWidget->isVisible());
        QComboBox* combo = w->UseEnvWidget->combo();
        QCOMPARE(combo->currentIndex(), w->Config().useenv - 1);

        // The hub's entry stays hidden; pressing it still slides the panel in.
        w->OptMenu();
        w->OptConfigWidget();
        auto* entry = w->ConfigWidget->findChild<QPushButton*>("Btn_UseEnv");
        QVERIFY(entry && !entry->isVisible());
        entry->click();
        QVERIFY(w->UseEnvWidget->isVisible());
        QTRY_COMPARE(w->UseEnvWidget->x(), menuWidth() - 1 + hubWidth() - 1);

        const int before = w->Config().useenv;
        combo->setCurrentIndex(before == 1 ? 1 : 0);
        QCOMPARE(w->Config().useenv, before == 1 ? 2 : 1);
        // Showing a stored value, or one out of range, is not a choice.
        w->Settings().setBoardOption(&ConfigInfo::useenv, 2);
        w->SetMenuPanelsConfigData();
        QCOMPARE(combo->currentIndex(), 1);
        w->UseEnvWidget->SetUseEnv(7);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(w->Config().useenv, 2);
        closeAll();
        QTRY_VERIFY(!w->UseEnvWidget->isVisible());
    }

    void folderAndLanguageChoicesReachTheSettings()
    {
        emit w->FolderWidget->Signal_SetConfigProjectFolder(QStringLiteral("/tmp/projects"));
        emit w->FolderWidget->Signal_SetConfigContentsFolder(QStringLiteral("/tmp/contents"));
        emit w->FolderWidget->Signal_SetConfigNoteFolder(QStringLiteral("/tmp/notes"));
        QCOMPARE(w->Config().proj, QStringLiteral("/tmp/projects"));
        QCOMPARE(w->Config().Path, QStringLiteral("/tmp/contents"));
        QCOMPARE(w->Config().savenote, QStringLiteral("/tmp/notes"));

        // The folder reset works only while the panel is shown.
        emit w->FolderWidget->Signal_InitFolder();
        QCOMPARE(w->Config().proj, QStringLiteral("/tmp/projects"));
        w->OptMenu();
        w->OptConfigWidget();
        w->OptFolderWidget();
        emit w->FolderWidget->Signal_InitFolder();
        QVERIFY(w->Config().proj != QStringLiteral("/tmp/projects"));
        QCOMPARE(w->FolderWidget->findChild<QTextEdit*>("textEdit_SaveProjectPath")->toPlainText(),
                 w->Config().proj);
        closeAll();

        // A language click stores its number; the question box is answered
        // by the test window's guard.
        const int before = w->Config().language;
        const int deu = 5;
        QVERIFY(before != deu);
        w->LanguageWidget->buttons()[deu]->click();
        QCOMPARE(w->Config().language, deu);
        QVERIFY(w->LanguageWidget->buttons()[deu]->isChecked());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestMenuWindow)
#include "tst_menu_window.moc"
