// Every text of the panels and dialogs has the room it needs in the program's
// fonts, at the scale the test runs at: 100 % on the offscreen platform, 200 %
// on an X server that reports 192 dpi.

#include "mainwindow/Note_MainDialog.h"

#include "core/language/LanguageTexts.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "recording/controls/SelectDlg.h"
#include "settings/dialog/EnvSetDlg.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/common/TextFit.h"

#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

namespace
{

// The fitting runs once the event loop has laid out what was shown.
QVector<CutText> cutTextsOnceShown(QWidget* w)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return cutTexts(w);
}

} // namespace

class TestTextFitWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<Note_MainDialog> w;
    QStringList cut;

    void collect(const QString& where, QWidget* root)
    {
        for (const CutText& c : cutTextsOnceShown(root))
            cut << QStringLiteral("%1: %2/%3 \"%4\" needs %5 px, has %6")
                       .arg(where, root->objectName(), c.where, c.text)
                       .arg(c.need)
                       .arg(c.room);
    }

    void clickAndCollect(const QString& where, QWidget* dialog, const QStringList& buttons)
    {
        for (const QString& name : buttons) {
            auto* b = dialog->findChild<QPushButton*>(name);
            QVERIFY2(b, qPrintable(name));
            b->click();
            collect(where + QLatin1Char('/') + name, dialog);
            collectUnscrollable(where + QLatin1Char('/') + name, dialog);
        }
    }

    // A page taller than its scroll area shows the bar that reaches its foot.
    void collectUnscrollable(const QString& where, QWidget* dialog)
    {
        for (QScrollArea* a : dialog->findChildren<QScrollArea*>()) {
            QWidget* content = a->widget();
            if (!a->isVisible() || !content)
                continue;
            if (content->height() > a->viewport()->height() + 1 && !a->verticalScrollBar()->isVisible())
                cut << QStringLiteral("%1: %2 is %3 px high in %4 px and cannot be scrolled")
                           .arg(where, a->objectName())
                           .arg(content->height())
                           .arg(a->viewport()->height());
        }
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    void cleanupTestCase() { w.reset(); }

    void panelsHoldTheirTexts()
    {
        cut.clear();
        // Panels that show only inside the window; windows of their own and
        // screen-wide overlays are left to their own tests.
        QStringList names = w->PanelNames();
        names.sort();
        for (const QString& name : names) {
            QWidget* panel = w->Panel(name);
            if (!panel || panel->isWindow())
                continue;
            panel->show();
            panel->raise();
            collect(name, panel);
            panel->hide();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void dialogPagesHoldTheirTexts()
    {
        cut.clear();
        EnvSetDlg* settings = w->m_envset_dlg;
        QVERIFY(settings);
        settings->ShowDlg(w->geometry());
        clickAndCollect(QStringLiteral("settings"), settings,
                        {"m_btn_rec_set", "m_btn_tab2", "m_btn_env_set", "m_btn_tab2", "m_btn_tab3",
                         "m_btn_tab4", "m_btn_shortkey", "m_btn_info"});
        settings->hide();

        FileEnvSetDlg* files = w->m_FileEnvSetDlg;
        QVERIFY(files);
        files->ShowDlg(w->geometry(), false, 1);
        clickAndCollect(QStringLiteral("files"), files, {"m_btn_open", "m_btn_export", "m_btn_project"});
        files->hide();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The finished dialog's message, buttons, path and notice, in the
    // language file's texts at the screen's scale.
    void finishedDialogHoldsItsTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("notice");
        QTest::newRow("recording") << 0 << false;
        QTest::newRow("recording without sound") << 0 << true;
        QTest::newRow("restored contents") << 1 << false;
    }
    void finishedDialogHoldsItsTexts()
    {
        QFETCH(int, kind);
        QFETCH(bool, notice);
        cut.clear();
        SelectDlg dlg(w.get());
        dlg.InitWidget(w->screen()->logicalDotsPerInch() / 96.0, &w->m_lang_messages, kind);
        dlg.SetFilePath(QStringLiteral("/home/teacher/Videos/Vistrel/Lesson 2024-05-01 10-15-00.mp4"));
        if (notice)
            dlg.SetNotice(w->text(LangGroup::Messages, 290));
        dlg.show();
        collect(QStringLiteral("finished"), &dlg);
        // Nor does the fitting have to elide one.
        for (QWidget* c : dlg.findChildren<QWidget*>())
            if (c->property("textfit_full_text").isValid())
                cut << c->objectName() + QStringLiteral(" elided: ") +
                           c->property("textfit_full_text").toString();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // Nothing stands over another or past the dialog's edge.
        QVector<QWidget*> shown;
        for (QWidget* c : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->isVisible() && c->objectName() != QLatin1String("BACK_WIDGET"))
                shown << c;
        for (QWidget* a : shown) {
            QVERIFY2(dlg.rect().contains(a->geometry()), qPrintable(a->objectName()));
            for (QWidget* b : shown)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
        }
        QCOMPARE(!dlg.Notice().isEmpty(), notice);
    }

    // The account forms as the program lays them out: the login form's two
    // tabs (the login tab also as the sign-up's reply lays it out again while
    // shown), the e-mail popup for a confirmation and for a password reset,
    // and the cards that tell a mail went out. Nothing cut, nothing elided.
    void accountFormsHoldTheirTexts()
    {
        cut.clear();
        const auto noneElided = [this](const QString& where, QWidget* root) {
            collect(where, root);
            for (QWidget* c : root->findChildren<QWidget*>())
                if (c->isVisible() && c->property("textfit_full_text").isValid())
                    cut << where + QLatin1Char('/') + c->objectName() + QStringLiteral(" elided: ") +
                               c->property("textfit_full_text").toString();
        };
        const int cx = w->width() / 2, cy = w->height() / 2;
        QWidget* login = w->LoginWidget;
        w->OptSignupWidget();
        noneElided(QStringLiteral("sign-up"), login);
        // After a sign-up the login tab is laid out over the shown form.
        w->LoginWidget->OptSetWidget(0, cx, cy);
        noneElided(QStringLiteral("login after sign-up"), login);
        login->hide();
        w->OptLoginWidget(false);
        noneElided(QStringLiteral("login"), login);
        login->hide();

        w->MailInputWidget->OptSetWidget(0, cx, cy, QStringLiteral("teacher@school.example.org"));
        w->MailInputWidget->show();
        noneElided(QStringLiteral("mail confirmation"), w->MailInputWidget);
        w->MailInputWidget->hide();
        w->OptFindPassWidget();
        noneElided(QStringLiteral("password reset"), w->MailInputWidget);
        w->MailInputWidget->hide();

        const QString address = QStringLiteral("teacher@school.example.org");
        w->NotifyWidget->OptSetWidget(0, cx, cy, w->text(LangGroup::Login, 2446),
                                      w->text(LangGroup::Login, 2457), w->text(LangGroup::Login, 2436),
                                      address, QString());
        w->NotifyWidget->show();
        noneElided(QStringLiteral("mail sent"), w->NotifyWidget);
        w->NotifyWidget->hide();
        w->NotifyWidget->OptSetWidget(5, cx, cy, w->text(LangGroup::Login, 2458),
                                      w->text(LangGroup::Login, 2459), address, QString(), QString());
        w->NotifyWidget->show();
        noneElided(QStringLiteral("reset mail sent"), w->NotifyWidget);
        // The card's picture is there to be seen.
        QWidget* icon = w->NotifyWidget->findChild<QWidget*>(QStringLiteral("info_frame"));
        QVERIFY(icon && icon->isVisible());
        QImage shot(icon->size(), QImage::Format_ARGB32);
        shot.fill(Qt::white);
        icon->render(&shot);
        int coloured = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGreen(shot.pixel(x, y)) > qRed(shot.pixel(x, y)) + 40)
                    ++coloured;
        QVERIFY2(coloured > shot.width() * shot.height() / 8, qPrintable(QString::number(coloured)));
        w->NotifyWidget->hide();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The project page's commands form one column of one width.
    void projectButtonsLineUp()
    {
        FileEnvSetDlg* files = w->m_FileEnvSetDlg;
        files->ShowDlg(w->geometry(), false, 1);
        files->findChild<QPushButton*>(QStringLiteral("m_btn_project"))->click();
        QCoreApplication::processEvents();
        QSet<int> widths, lefts;
        for (const char* name : {"m_file_project_new_btn", "m_file_project_open_btn",
                                 "m_file_project_save_btn", "m_file_project_save_as_btn"}) {
            auto* b = files->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(b && b->isVisible(), name);
            widths << b->width();
            lefts << b->x();
        }
        QCOMPARE(widths.size(), 1);
        QCOMPARE(lefts.size(), 1);
        files->hide();
    }
};

VISTREL_WINDOW_TEST_MAIN(TestTextFitWindow)
#include "tst_text_fit_window.moc"
