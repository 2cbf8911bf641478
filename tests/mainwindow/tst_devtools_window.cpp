// The developer tools in the real window, and the walk over the panel
// creation table: every row's member exists after construction, with its
// parent, its geometry and hidden.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "documents/Note_PDFLoadWidget.h"
#include "documents/Note_PageExportWidget.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "drawing/DrawingEngine.h"
#include "drawing/DropPayload.h"
#include "mainwindow/diagnostics/widgets/MasterModedlg.h"
#include "mainwindow/diagnostics/widgets/MonitoringDlg.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/info/Note_InfoWidget.h"
#include "online/input/Note_InputWidget.h"
#include "online/notice/NoticeDlg.h"
#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
#include "panels/Note_BgWidget_Disp_Rotate.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/blind/Note_BlindWidget.h"
#include "panels/clipart/clipart.h"
#include "panels/config/Note_ConfigWidget.h"
#include "panels/folder/Note_FolderWidget.h"
#include "panels/imageload/Note_ImageLoadWidget.h"
#include "panels/language/Note_LanguageWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/navi/Note_NaviWidget.h"
#include "panels/options/Note_OptionWidget.h"
#include "panels/pagechooser/Note_PageSelectWidget.h"
#include "panels/pagelist/PageListQmlWidget.h"
#include "panels/pagelistani/PageListAniWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/spot/Note_SpotWidget.h"
#include "panels/tuning/ControlWidget.h"
#include "panels/useenv/Note_UseEnvWidget.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/capture/Note_CaptureFloatingWidgetNew.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "popups/older/Note_CaptureFloatingWidget.h"
#include "popups/older/Note_ColorWidget.h"
#include "popups/older/Note_EraseWidget.h"
#include "popups/older/Note_FigureWidget.h"
#include "popups/older/Note_PenWidget.h"
#include "popups/older/Note_RecordSelectWidget.h"
#include "popups/older/Note_RightMenuWidget.h"
#include "popups/older/Note_ScreenSelectWidget.h"
#include "popups/older/Note_ToolWidget.h"
#include "popups/older/Note_ZoomSelectWidget.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/widgets/CountDownWidget.h"
#include "settings/dialog/EnvSetDlg.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/Note_MultiWrite.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "toolbar/older/Note_FloatingWidget.h"
#include "toolbar/older/Note_MultiWriteBtnsWidget.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"
#include "windowmode/laser/WindowModeLaserWidget.h"
#include "windowmode/older/Note_WindowModeFloatingWidget.h"
#include "windowmode/overlay/Note_WindowModeDialog.h"

#include <QCheckBox>
#include <QDial>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace
{

template <typename T, size_t N> QVector<QWidget*> all(T* const (&members)[N], int count = int(N))
{
    QVector<QWidget*> out;
    for (int i = 0; i < count; ++i)
        out.append(members[i]);
    return out;
}

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestDevToolsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    MasterModedlg* master() const { return w->m_MasterModedlg; }
    QPushButton* masterButton(const char* name) const { return master()->findChild<QPushButton*>(name); }

    void unlockMaster()
    {
        w->MasterDlg_Show();
        master()->findChild<QLineEdit*>("lineEdit_Pass")->setText(QStringLiteral("9152."));
        masterButton("Btn_Pass")->click();
    }

private slots:
    void initTestCase() { w = makeTestWindow(this); }
    void cleanupTestCase() { w.reset(); }

    void masterPanelOpensByKeysAndInfoLabel()
    {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get(), 10000));
        QCOMPARE(w->ui->Btn_Master->size(), QSize(0, 0));
        master()->hide();
        // The hidden way in: K, W, D, J one after another.
        for (Qt::Key key : {Qt::Key_K, Qt::Key_W, Qt::Key_D, Qt::Key_J})
            QTest::keyClick(w.get(), key);
        QTRY_VERIFY_WITH_TIMEOUT(master()->isVisible(), 5000);
        QVERIFY(master()->findChild<QLineEdit*>("lineEdit_Pass")->hasFocus() || !w->isActiveWindow());
        master()->hide();
        // A double click on the information panel's invisible label.
        emit w->InfoWidget->Call_MasterDlg();
        QVERIFY(master()->isVisible());
        // A press outside it and outside the information panel closes it.
        w->InfoWidget->hide();
        const QRect area = master()->geometry();
        w->Widget_Clear_check(QPoint(area.left() > 5 ? 2 : area.right() + 3, area.bottom() + 3));
        QVERIFY(!master()->isVisible());
    }

    void debugOverlayFollowsThePointer()
    {
        unlockMaster();
        QVERIFY(masterButton("Btn_debug")->isVisible());
        // Log lines are not kept while the overlay is off.
        w->AddDebugLog(0, QStringLiteral("ignored"), 0);
        QCOMPARE(w->ui->listWidget_logwindow->count(), 0);

        masterButton("Btn_debug")->click();
        QVERIFY(w->Settings().switches().m_bDebugMode);
        QVERIFY(w->ui->listWidget_logwindow->isVisible() && w->ui->listWidget_logwindow2->isVisible());
        QVERIFY(w->ui->btn_test_9->isVisible() && w->ui->btn_test_10_ListClear->isVisible());
        QVERIFY(w->ui->btn_test_8->isHidden() && w->ui->CK_LogWindow->isHidden());
        QVERIFY(w->DebugPosLabel() && w->DebugPosLabel()->isVisible());
        for (int i = 0; i < 11; ++i) {
            const QLabel* label = w->DebugPenLabel(i);
            QVERIFY(label && label->isHidden());
        }

        // A press shows pointer 0's label and the coordinate labels; the
        // release hides the pointer's label again.
        w->MousePressOpt(0, 250, 120);
        const QLabel* pen0 = w->DebugPenLabel(0);
        QVERIFY(pen0->isVisible());
        QVERIFY2(pen0->text().startsWith(QStringLiteral("Pen 0 : X=250, Y=120, msec=")),
                 qPrintable(pen0->text()));
        QVERIFY(pen0->text().endsWith(QStringLiteral("Cnt=1")));
        QVERIFY2(w->DebugPosLabel()->text().startsWith(QStringLiteral("250 - 120, ")),
                 qPrintable(w->DebugPosLabel()->text()));
        w->MouseMoveOpt(0, 260, 130);
        QVERIFY(pen0->text().startsWith(QStringLiteral("Pen 0 : X=260, Y=130")));
        QVERIFY(pen0->text().endsWith(QStringLiteral("Cnt=2")));
        w->MouseReleaseOpt(0, 260, 130);
        QVERIFY(pen0->isHidden());
        // The pipeline reported its steps.
        QVERIFY(!w->ui->listWidget_logwindow
                     ->findItems(QStringLiteral("---Start MousePressOpt"), Qt::MatchStartsWith)
                     .isEmpty());
        QVERIFY(!w->ui->listWidget_logwindow
                     ->findItems(QStringLiteral("---End MouseReleaseOpt"), Qt::MatchStartsWith)
                     .isEmpty());

        // The test button empties the second list once it holds 50 lines.
        for (const int lines : {49, 50}) {
            w->ui->listWidget_logwindow2->clear();
            for (int i = 0; i < lines; ++i)
                w->AddDebugLog(2, QStringLiteral("two"), i);
            w->ui->btn_test_9->click();
            QCOMPARE(w->ui->listWidget_logwindow2->count(), lines == 50 ? 0 : 49);
        }

        // The lists keep at most 99 lines, the newest last; target 2 fills
        // list 2 only.
        w->ui->btn_test_10_ListClear->click();
        QCOMPARE(w->ui->listWidget_logwindow->count() + w->ui->listWidget_logwindow2->count(), 0);
        for (int i = 0; i < 105; ++i)
            w->AddDebugLog(0, QStringLiteral("line"), i);
        QCOMPARE(w->ui->listWidget_logwindow->count(), 99);
        QCOMPARE(w->ui->listWidget_logwindow->item(98)->text(), QStringLiteral("line, 104"));
        QCOMPARE(w->ui->listWidget_logwindow->item(0)->text(), QStringLiteral("line, 6"));
        w->AddDebugLog(2, QStringLiteral("two"), 1);
        QCOMPARE(w->ui->listWidget_logwindow->item(98)->text(), QStringLiteral("line, 104"));
        QCOMPARE(w->ui->listWidget_logwindow2->item(98)->text(), QStringLiteral("two, 1"));

        // Off hides the overlay and drops the labels; on again brings the old
        // lines back and fresh, hidden labels.
        w->MasterDlg_Show();
        masterButton("Btn_debug")->click();
        QVERIFY(!w->Settings().switches().m_bDebugMode);
        QVERIFY(w->ui->listWidget_logwindow->isHidden() && w->ui->btn_test_9->isHidden());
        QVERIFY(!w->DebugPosLabel() && !w->DebugPenLabel(0));
        w->AddDebugLog(0, QStringLiteral("while off"), 0);
        masterButton("Btn_debug")->click();
        QCOMPARE(w->ui->listWidget_logwindow->count(), 99);
        QCOMPARE(w->ui->listWidget_logwindow2->item(98)->text(), QStringLiteral("two, 1"));
        QVERIFY(w->DebugPenLabel(3) && w->DebugPenLabel(3)->isHidden());
        masterButton("Btn_debug")->click();
        QVERIFY(!w->Settings().switches().m_bDebugMode);
    }

    void switchesReachTheWindow()
    {
        unlockMaster();
        masterButton("Btn_Cursor")->click();
        QVERIFY(w->Settings().switches().m_bCursorImg);
        // The label takes the pen picture.
        QVERIFY(!w->m_cursor_img_label->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(w->m_cursor_img_label->alignment(), Qt::AlignCenter);
        masterButton("Btn_Cursor")->click();
        QVERIFY(!w->Settings().switches().m_bCursorImg);
        masterButton("Btn_Interpolation")->click();
        masterButton("Btn_Antialiasing")->click();
        masterButton("Btn_Coll")->click();
        QVERIFY(!w->Settings().switches().m_bInterpolation && !w->Settings().switches().m_bAntialiasing &&
                w->Settings().switches().m_bCollaboPacket);
        // Reopened, the panel shows the window's values.
        master()->hide();
        w->MasterDlg_Show();
        QCOMPARE(master()->findChild<QLabel*>("label_Interpolation")->text(),
                 QStringLiteral("Interpolation : OFF"));
        QCOMPARE(master()->findChild<QLabel*>("label_Coll")->text(), QStringLiteral("Collabo packet : ON"));
        for (const char* name : {"Btn_Interpolation", "Btn_Antialiasing", "Btn_Coll"})
            masterButton(name)->click();
        QVERIFY(w->Settings().switches().m_bInterpolation && w->Settings().switches().m_bAntialiasing &&
                !w->Settings().switches().m_bCollaboPacket);
    }

    void eventMonitorShowsTheRecords()
    {
        unlockMaster();
        masterButton("Btn_Monitor")->click();
        MonitoringDlg* monitor = w->m_MonitoringDlg;
        QVERIFY(monitor->isVisible());
        DrawingEngine& e = w->Draw();
        e.store.EDList[2].clear();
        EventDetail red;
        red.PC = QColor(255, 0, 0);
        e.store.EDList[2].append(red);
        auto* view = monitor->findChild<QTableView*>("tableView_ED");
        monitor->findChild<QDial*>("dial_Pen")->setValue(2);
        monitor->findChild<QPushButton*>("Btn_Update")->click();
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(view->model()->columnCount(), 23);
        QCOMPARE(view->model()->index(0, 17).data().toString(), QStringLiteral("#ff0000"));
        QCOMPARE(view->model()->headerData(17, Qt::Horizontal).toString(), QStringLiteral("PC"));
        // Unchecked, the table keeps its headers and shows no rows.
        monitor->findChild<QCheckBox*>("check_ED")->setChecked(false);
        monitor->findChild<QPushButton*>("Btn_Update")->click();
        QCOMPARE(view->model()->rowCount(), 0);
        QCOMPARE(view->model()->columnCount(), 23);
        monitor->findChild<QCheckBox*>("check_ED")->setChecked(true);
        e.store.EDList[2].clear();
        monitor->close();
        master()->hide();
    }

    void clipartDragCarriesThePicture()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkdir(QStringLiteral("Animals"));
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(dir.filePath(QStringLiteral("Animals/cat.png"))));
        clipart* browser = w->m_clipart;
        browser->InitWidget(1.0, 200, 200, dir.path());
        browser->ShowFolder(dir.filePath(QStringLiteral("Animals")));
        ClipartList* list = browser->pictureList();
        QCOMPARE(list->objectName(), QStringLiteral("notelist"));
        QCOMPARE(list->count(), 1);
        std::unique_ptr<QMimeData> mime(list->dragData(list->item(0)));
        QString path;
        QVERIFY(DropPayload::ReadList(mime->data(DropPayload::ListFormat()), &path));
        QCOMPARE(path, dir.filePath(QStringLiteral("Animals/cat.png")));
    }

    void olderPopupsCloseWithTheNewer()
    {
        // The main bar's popups go on a clear and consume the press; the
        // writer and window-mode instances go with their instance.
        w->PenWidget[0]->show();
        w->ColorWidget[0]->show();
        w->Pointer().setClear(false);
        w->Widget_Clear(QString(), 0, 0);
        QVERIFY(!w->PenWidget[0]->isVisible() && !w->ColorWidget[0]->isVisible());
        QVERIFY(w->Pointer().state().m_isClear);
        w->FigureWidget[2]->show();
        w->PenWidget[5]->show();
        w->Widget_Clear(QString(), 0, 2);
        QVERIFY(!w->FigureWidget[2]->isVisible() && w->PenWidget[5]->isVisible());
        w->Widget_Clear(QString(), 0, 5);
        QVERIFY(!w->PenWidget[5]->isVisible());
        // A popup being opened is not closed by its own clear.
        w->EraseWidget[0]->show();
        w->Widget_Clear(QStringLiteral("EraseWidget"), 0, 0);
        QVERIFY(w->EraseWidget[0]->isVisible());
        w->EraseWidget[0]->hide();
    }

    void creationTableRows()
    {
        // Side panels and covers follow the window's later size: only their
        // place and width are the rows' own.
        enum Geo { Any, Exact, Position, Size, Width };
        struct Row {
            int row;
            const char* member;
            QVector<QWidget*> widgets;
            bool topLevel;
            Geo geo = Any;
            QRect rect = QRect();
        };
        const int W = w->width();
        const int H = w->height();
        const double r = w->DpiRatio();
        const auto side = [&](int width) { return QRect(0, 0, int(width * r), H); };
        Q_UNUSED(W) // covers made W x H follow the window's later size
        Note_MainDialog& m = *w;
        // The window-mode overlay spans every screen, one pixel more each way.
        QRect overlay = QGuiApplication::screens().first()->geometry();
        int widthSum = 0, bottom = 0;
        for (QScreen* s : QGuiApplication::screens()) {
            overlay.setLeft(qMin(overlay.left(), s->geometry().x()));
            overlay.setTop(qMin(overlay.top(), s->geometry().y()));
            widthSum += s->geometry().width();
            bottom = qMax(bottom, s->geometry().y() + s->geometry().height());
        }
        overlay = QRect(overlay.x(), overlay.y(), widthSum + 1, qAbs(overlay.y()) + bottom + 1);
        const QVector<Row> rows = {
            {1, "m_RecordAreaWidget", {m.m_RecordAreaWidget, m.m_RecordAreaWidget2}, true},
            {2, "m_CountDownWidget", {m.m_CountDownWidget}, true},
            {3, "m_MonitoringDlg", {m.m_MonitoringDlg}, false},
            {4, "ToolWidget", {m.ToolWidget}, false},
            {5, "ToolWidgetNew", {m.ToolWidgetNew}, false},
            {6, "m_ToolDlg_Ruler", {m.m_ToolDlg_Ruler}, false},
            {7, "m_ToolDlg_Protractor", {m.m_ToolDlg_Protractor}, false},
            {8, "m_ToolDlg_Compass", {m.m_ToolDlg_Compass}, false},
            {9, "RightMenuWidget", {m.RightMenuWidget}, false},
            {10, "RightMenuWidgetNew", {m.RightMenuWidgetNew, m.RightMenuWidgetNew2}, false},
            {11,
             "FloatingWidget",
             {m.FloatingWidget},
             false,
             Position,
             QRect(m.Config().floatingX, m.Config().floatingY, 0, 0)},
            {12, "MultiWriteBtnsWidget", all(m.MultiWriteBtnsWidget), false},
            {13, "MultiWriteBtnsWidgetNew", all(m.MultiWriteBtnsWidgetNew), false},
            {14, "HorizontalWidget", {m.HorizontalWidget, m.HorizontalWidget2}, false},
            {15, "BottomToolbarWidget", {m.BottomToolbarWidget}, false},
            {16, "FloatingWidgetNew", {m.FloatingWidgetNew}, false},
            {17, "AddMenuWidget", {m.AddMenuWidget}, false},
            {18, "RedoWidget", {m.RedoWidget}, false},
            {19, "BgWidget", {m.BgWidget}, false, Position, QRect()},
            {20, "MenuWidget", {m.MenuWidget}, false, Width, side(245)},
            {21, "PDFLoadWidget", {m.PDFLoadWidget}, false, Width, side(240)},
            {22, "ImageLoadWidget", {m.ImageLoadWidget}, false, Width, side(240)},
            {23, "PageExportWidget", {m.PageExportWidget}, false, Width, side(240)},
            {24, "ContentsUploadWidget", {m.ContentsUploadWidget}, false, Width, side(240)},
            {25, "ContentsUploadLoginWidget", {m.ContentsUploadLoginWidget}, false, Width, side(335)},
            {26, "ContentsUploadInfoWidget", {m.ContentsUploadInfoWidget}, false, Width, side(335)},
            {27, "MultiWrite", {m.MultiWrite}, false, Width, side(240)},
            {28, "m_PageListQmlWidget", {m.m_PageListQmlWidget}, true},
            {29, "PenWidget", all(m.PenWidget), false},
            {30, "PenWidgetNew", all(m.PenWidgetNew), false},
            {31, "FigureWidget", all(m.FigureWidget), false},
            {32, "FigureWidgetNew", all(m.FigureWidgetNew), false},
            {33, "EraseWidget", all(m.EraseWidget), false},
            {34, "EraseWidgetNew", all(m.EraseWidgetNew, 6), false},
            {35, "ColorWidget", all(m.ColorWidget), false},
            {36, "ColorWidgetNew", all(m.ColorWidgetNew), false},
            {37, "RecordSelectWidget", {m.RecordSelectWidget}, false},
            {38, "RecordSelectWidgetNew", {m.RecordSelectWidgetNew}, false},
            {39, "PageWidget", {m.PageWidget}, false},
            {40, "ConfigWidget", {m.ConfigWidget}, false, Width, side(240)},
            {41, "ZoomSelectWidget", {m.ZoomSelectWidget}, false},
            {42, "ZoomSelectWidgetNew", {m.ZoomSelectWidgetNew}, false},
            {43, "InfoWidget", {m.InfoWidget}, false, Width, side(240)},
            {44, "UseEnvWidget", {m.UseEnvWidget}, false, Width, side(335)},
            {45, "FolderWidget", {m.FolderWidget}, false, Width, side(335)},
            {46, "ContentsSetWidget", {m.ContentsSetWidget}, false, Width, side(335)},
            {47, "RecCameraSetWidget", {m.RecCameraSetWidget}, false, Width, side(340)},
            {48, "RecMicSetWidget", {m.RecMicSetWidget}, false, Width, side(340)},
            {49, "RecScreenSetWidget", {m.RecScreenSetWidget}, false, Width, side(340)},
            {50, "ContentsUploadSetWidget", {m.ContentsUploadSetWidget}, false, Width, side(335)},
            {51, "OptionWidget", {m.OptionWidget}, false, Width, side(335)},
            {52, "m_clipart", {m.m_clipart}, false},
            {53, "m_MasterModedlg", {m.m_MasterModedlg}, false},
            {54, "LanguageWidget", {m.LanguageWidget}, false, Width, side(335)},
            {55, "SpotWidget", {m.SpotWidget}, false},
            {56, "BlindWidget", {m.BlindWidget}, false},
            {57, "WindowModeDialog", {m.WindowModeDialog}, true, Exact, overlay},
            {58,
             "WindowModeFloatingWidget",
             {m.WindowModeFloatingWidget},
             true,
             Position,
             QRect(m.WindowMode().state().m_ptWindowModeBar, QSize())},
            {59, "WindowModeFloatingWidgetNew", {m.WindowModeFloatingWidgetNew}, true},
            {60, "m_laser_widget", {m.m_laser_widget}, true},
            {61, "ScreenSelectWidget", {m.ScreenSelectWidget}, false},
            {62, "ScreenSelectWidgetNew", {m.ScreenSelectWidgetNew}, false},
            // Row 63, the notice's web view, is made when a notice is first
            // shown, where a web view can run.
            {64, "NaviWidget", {m.NaviWidget}, false},
            {65, "BgWidget2", {m.BgWidget2}, false, Position, QRect()},
            {66, "BgWidget3", {m.BgWidget3}, false, Position, QRect()},
            {67, "BgWidget_Disp_Rotate", {m.BgWidget_Disp_Rotate}, false, Position, QRect()},
            {68, "InputWidget", {m.InputWidget}, false},
            {69, "FileNameWidget", {m.FileNameWidget}, false},
            {70, "PageSelectWidget", {m.PageSelectWidget}, false},
            {71, "ProgressWidget2", {m.ProgressWidget2}, false},
            {72, "ProgressWidget2Top", {m.ProgressWidget2Top}, true},
            {73, "CaptureFloatingWidget", {m.CaptureFloatingWidget}, true},
            {74, "CaptureFloatingWidgetNew", {m.CaptureFloatingWidgetNew}, true},
            {75, "CaptureAreaWidget", {m.CaptureAreaWidget}, true},
            {76, "CamPreviewWidget", {m.CamPreviewWidget}, false},
            {77, "ImageSelectWidget", {m.ImageSelectWidget}, false},
            {78, "loadingWidget", {m.loadingWidget}, false, Size, QRect(0, 0, 584, 194)},
            {79, "PauseWidget", {m.PauseWidget}, false, Position, QRect()},
            {80, "LoginWidget", {m.LoginWidget}, false},
            {81, "NotifyWidget", {m.NotifyWidget}, false},
            {82, "MailInputWidget", {m.MailInputWidget}, false},
            {83, "m_PageListAniWidget", {m.m_PageListAniWidget}, false},
            {84, "m_ControlWidget", {m.m_ControlWidget}, true, Exact, QRect(0, 0, 365, 130)},
            {85, "m_ReadyCameraWidget", {m.m_ReadyCameraWidget}, true},
            {86, "m_HighlightWidget", {m.m_HighlightWidget}, true},
            {87, "m_BackGroundWidget", {m.m_BackGroundWidget}, true},
            {88, "m_envset_dlg", {m.m_envset_dlg}, false},
            {89, "m_FileEnvSetDlg", {m.m_FileEnvSetDlg}, false},
        };
        const int location = m.Config().menu_location;
        for (const Row& row : rows) {
            const QString where = QStringLiteral("row %1 %2").arg(row.row).arg(QLatin1String(row.member));
            for (QWidget* p : row.widgets) {
                QVERIFY2(p, qPrintable(where + " is not built"));
                QVERIFY2((p->parentWidget() == nullptr) == row.topLevel, qPrintable(where + ": parent"));
                bool shown = false; // the bars of the menu location in use show
                if (row.row == 14)
                    shown = p == m.HorizontalWidget ? location <= 4 || location == 6 : location == 6;
                else if (row.row == 15)
                    shown = location > 2;
                else if (row.row == 16)
                    shown = location == 5;
                QVERIFY2(p->isVisible() == shown, qPrintable(where + ": visibility"));
                switch (row.geo) {
                case Exact:
                    QVERIFY2(p->geometry() == row.rect,
                             qPrintable(where + ": geometry " + rectText(p->geometry()) + " expected " +
                                        rectText(row.rect)));
                    break;
                case Position:
                    QVERIFY2(p->pos() == row.rect.topLeft(), qPrintable(where + ": position"));
                    break;
                case Width:
                    QVERIFY2(p->pos() == QPoint(0, 0) && p->width() == row.rect.width(),
                             qPrintable(where + ": place " + rectText(p->geometry()) + " expected " +
                                        rectText(row.rect)));
                    break;
                case Size:
                    QVERIFY2(p->size() == row.rect.size(), qPrintable(where + ": size"));
                    break;
                case Any:
                    break;
                }
            }
        }

        // The cursor-image label exists, hidden.
        QVERIFY(m.m_cursor_img_label && !m.m_cursor_img_label->isVisible());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestDevToolsWindow)
#include "tst_devtools_window.moc"
