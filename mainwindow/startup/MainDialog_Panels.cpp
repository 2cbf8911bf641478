// The panels made at start-up: one table of rows walked in order, since a
// child made later lies above the ones made before it. Every panel is made the
// same way: constructed with its parent, placed, set up (DPI ratio first, then
// texts, font and size, then an instance number), hidden and, where other
// subsystems look it up, registered by its member name. Set-ups are the small
// named functions above the table; rows that need more are functions too.

#include "mainwindow/Note_MainDialog.h"
#include "mainwindow/startup/PanelRow.h"
#include "mainwindow/startup/PanelSetUps.h"
#include "ui_Note_MainDialog.h"

#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "camera/preview/Note_CamPreviewWidget.h"
#include "documents/Note_PDFLoadWidget.h"
#include "documents/Note_PageExportWidget.h"
#include "documents/filedlg/FileEnvSetDlg.h"
#include "documents/office/DocConverter.h"
#include "mainwindow/diagnostics/widgets/MasterModedlg.h"
#include "mainwindow/diagnostics/widgets/MonitoringDlg.h"
#include "mainwindow/startup/ScreenLayout.h"
#include "mainwindow/startup/WindowFollow.h"
#include "online/account/Note_LoginWidget.h"
#include "online/account/Note_MailInputWidget.h"
#include "online/account/Note_NotifyWidget.h"
#include "online/info/Note_InfoWidget.h"
#include "online/input/Note_InputWidget.h"
#include "online/upload/Note_ContentsUploadInfoWidget.h"
#include "online/upload/Note_ContentsUploadLoginWidget.h"
#include "online/upload/Note_ContentsUploadSetWidget.h"
#include "online/upload/Note_ContentsUploadWidget.h"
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
#include "platform/talvane/Talvane.h"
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
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/DockedLayout.h"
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

#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>

namespace
{

using namespace creation;
using namespace creation::setups;

// Panels made at the window's full height or size keep to it.
void followWindow(M& w, const char*)
{
    InstallWindowFollow(&w);
}

// The record-area frames: the area tool chooses, the edge frame marks what is
// being recorded.
template <int Mode> void recordArea(M& w, RecordAreaWidget& p)
{
    p.InitWidget(Mode, w.DpiRatio(), w.m_lang_hint);
}

void countDown(M& w, CountDownWidget& p)
{
    p.InitWidget(w.m_lang_messages, w.m_lang_env);
}

template <class Popup> void ratioOnly(M& w, Popup& p)
{
    p.InitWidget(w.DpiRatio());
}

// A tool built once the window is up covers the window, as every resize
// leaves the tools.
template <class Tool> void geometryTool(M& w, Tool& p)
{
    p.InitWidget(w.m_lang_menu, w.m_lang_common, w.DpiRatio());
    if (w.isVisible())
        p.setGeometry(0, 0, w.width(), w.height());
}

void olderRightMenu(M& w, Note_RightMenuWidget& p)
{
    p.InitWidget(&w.m_lang_popup, w.DpiRatio());
}

// The older floating bar keeps its own size, scaled by the ratio.
void olderFloatingBar(M& w, Note_FloatingWidget& p)
{
    p.setGeometry(w.Config().floatingX, w.Config().floatingY, int(w.DpiRatio() * p.width()),
                  int(w.DpiRatio() * p.height()));
    p.InitWidget(w.DpiRatio(), &w.m_lang_common, &w.m_lang_hint, w.UiFont(), w.UiFontSize());
}

void olderWriterBar(M& w, Note_MultiWriteBtnsWidget& p, int i)
{
    p.InitWidget(w.DpiRatio(), &w.m_lang_hint, w.UiFont(), w.UiFontSize(), i + 1);
}

// Shown only at menu location 5.
void floatingBar(M& w, Note_FloatingWidgetNew& p)
{
    const ConfigInfo& c = w.Config();
    p.InitWidget(w.DpiRatio(), w.m_lang_common, w.m_lang_menu, &w.Config(), false);
    p.OptSetWidget(c.floatingX, c.floatingY, c.menu_location);
    p.SetButtonDatas(w.m_lang_env, w.m_lang_import, w.m_lang_menu, w.m_lang_hint, c.PenType, c.EraseType,
                     c.FigureType, c.PenColor1Index, c.PenColor2Index, c.PenColor3Index);
    p.SetBtnChecked(1, true);
    p.SetColorBtnChecked(1);
    p.SetBtnDisable(1, true);
    p.setVisible(c.menu_location == 5);
}

// Writer bars of multi-writer mode, writers 1 to 4.
void writerBar(M& w, Note_MultiWriteBtnsWidgetNew& p, int i)
{
    p.InitWidget(w.DpiRatio(), i + 1);
    p.SetButtonDatas(w.m_lang_hint);
}

void writerCount(M& w, Note_MultiWrite& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_menu, w.UiFont(), 13);
}

void imageLoad(M& w, Note_ImageLoadWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_menu, w.m_lang_hint, w.UiFont(), w.UiFontSize());
}

// The form's separators and close buttons of multi-writer mode show only in the mode.
void hideWriterParts(M& w, const char*)
{
    for (QWidget* part :
         {static_cast<QWidget*>(w.ui->line_multi_2P), static_cast<QWidget*>(w.ui->line_multi_3P),
          static_cast<QWidget*>(w.ui->line_multi_4P), static_cast<QWidget*>(w.ui->Btn_MultiCloseL),
          static_cast<QWidget*>(w.ui->Btn_MultiCloseR)})
        part->hide();
}

// Docked bars: the first serves locations 1 to 4 and the left of 6, the
// second the right of 6. They are placed again at the first resize. Scaled
// up, the bars' full length can outgrow the screen: they shrink to fit.
void dockedBars(M& w, const char*)
{
    const ConfigInfo& c = w.Config();
    const int location = c.menu_location;
    const QPoint viewCentre(w.width() / 2, w.height() / 2);
    const double barRatio = DockedLayout::BarRatio(w.DpiRatio(), w.size(), location);
    for (Note_HorizontalWidget** bar : {&w.HorizontalWidget, &w.HorizontalWidget2}) {
        *bar = new Note_HorizontalWidget(&w);
        (*bar)->InitWidget(barRatio, w.m_lang_common, w.m_lang_menu, &w.Config(), false);
        (*bar)->hide();
        (*bar)->OptSetWidget(viewCentre, bar == &w.HorizontalWidget ? location - 1 : 3);
        (*bar)->SetButtonDatas(w.m_lang_env, w.m_lang_import, w.m_lang_menu, w.m_lang_hint, c.PenType,
                               c.EraseType, c.FigureType, c.PenColor1Index, c.PenColor2Index,
                               c.PenColor3Index);
        (*bar)->SetBtnChecked(1, true);
        (*bar)->SetColorBtnChecked(1);
        (*bar)->SetBtnDisable(1, true);
    }
    w.HorizontalWidget->setVisible(location <= 4 || location == 6);
    w.HorizontalWidget2->setVisible(location == 6);
}

// Simple at menu location 5, shown above location 2.
void pageBar(M& w, Note_BottomToolbarWidget& p)
{
    const int location = w.Config().menu_location;
    p.InitWidget(w.DpiRatio());
    p.SetButtonDatas(w.m_lang_hint);
    p.SetSimpleMode(location == 5);
    p.setVisible(location > 2);
}

template <class Backdrop> void backdropSize(M& w, Backdrop& p)
{
    p.setBgSize(w.width(), w.height());
}

// The page list is a window of its own, over the middle of the view; its
// thumbnail size is also that of the pictures of the documents added.
void pageList(M& w, PageListQmlWidget& p)
{
    p.InitTempPath(w.Settings().paths().m_temp_folder);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        p.InitWidget(w.DpiRatio(), &w.m_lang_messages, w.UiFont(), w.UiFontSize(), screen->geometry().width(),
                     screen->geometry().height());
    w.RegisterPanel(QStringLiteral("PageListQmlWidget"), &p);
}

// Office documents: the kinds LibreOffice converts join the open filter.
void documentConverter(M& w, const char*)
{
    auto converter = std::make_shared<DocConverter>();
    converter->InitCls();
    converter->AddRegistryHwpFilePathChecker(w.Settings().paths().m_app_folder);
    converter->notify = [&w](const QString& title, const QString& text) {
        w.RunOnGuiThread([title, text] { QMessageBox::information(nullptr, title, text, QMessageBox::Ok); });
    };
    w.Conversion().setConverter(std::move(converter));
}

// The PDF import panel slides in beside the main menu.
void pdfImport(M& w, Note_PDFLoadWidget& p)
{
    p.InitWidget(w.DpiRatio(), w, w.UiFont(), w.UiFontSize(), w.ViewWidth(), w.ViewHeight());
}

void pageExport(M& w, Note_PageExportWidget& p)
{
    QStringList saveNoteTexts; // by key - 700
    for (int key = 700; key <= 715; ++key)
        saveNoteTexts.append(w.text(LangGroup::SaveNote, key));
    p.InitWidget(w.DpiRatio(), saveNoteTexts, w.UiFont(), w.UiFontSize());
}

void clipArt(M& w, clipart& p)
{
    p.InitWidget(w.DpiRatio(), w.width() / 2, w.height() / 2, w.Settings().paths().m_clipart_folder);
    p.SetLangText(&w.m_lang_common, &w.m_lang_clipart);
}

// The master-mode panel's pass code is a setting of its own.
void masterMode(M& w, MasterModedlg& p)
{
    p.SetPassCode(QSettings(w.Settings().paths().m_config_file, QSettings::IniFormat)
                      .value(QStringLiteral("Developer/MasterPassCode"),
                             QString::fromLatin1(MasterModedlg::kDefaultPassCode))
                      .toString());
    p.InitDialog(w.DpiRatio());
}

void language(M& w, Note_LanguageWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.Settings().paths().m_language_folder, w.m_lang_menu, w.UiFont(), 0, w.UiFontSize());
    w.SetMenuPanelsConfigData();
}

// The usage-environment and folder panels show the stored settings.
template <class Panel> void configTexts(M& w, Panel& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_config, w.UiFont(), w.UiFontSize());
    w.SetMenuPanelsConfigData();
}

void configHub(M& w, Note_ConfigWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_menu, w.m_lang_config, w.UiFont(), w.UiFontSize());
}

void menu(M& w, Note_MenuWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_menu, w.m_lang_config, w.m_lang_savenote, w.m_lang_hint, w.UiFont(),
                 w.UiFontSize());
}

// The tool popups come once per bar they serve: 0 the main bar, 1 to 4 the
// writers, 5 window mode (which has no figure popup).
template <class Popup> void olderToolPopup(M& w, Popup& p, int i)
{
    p.InitWidget(w.DpiRatio(), i);
    p.SetButtonDatas(&w.m_lang_hint);
}

void olderEraser(M& w, Note_EraseWidget& p, int i)
{
    p.InitWidget(w.DpiRatio(), i);
    p.SetButtonDatas(&w.m_lang_hint, w.DpiRatio());
}

void olderColour(M& w, Note_ColorWidget& p, int i)
{
    p.InitWidget(w.DpiRatio(), i);
}

template <class Popup> void toolPopup(M& w, Popup& p, int i)
{
    p.InitWidget(w.DpiRatio(), i);
    p.SetButtonDatas(w.m_lang_hint);
}

void pen(M& w, Note_PenWidgetNew& p, int i)
{
    p.InitWidget(&w.Settings(), w.DpiRatio(), i, w.UiFont());
    p.SetButtonDatas(w.m_lang_hint);
}

void pageChoice(M& w, Note_PageWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_notelist);
}

// The first context bar is the paste bar of a right click, the second the
// object bar of the selection's menu handle.
template <int Kind> void contextBar(M& w, Note_RightMenuWidgetNew& p)
{
    p.InitWidget(Kind, w.m_lang_popup, w.m_lang_import, w.DpiRatio());
}

void redo(M& w, Note_RedoWidget& p)
{
    p.InitWidget(w.DpiRatio(), 0);
    p.SetButtonDatas(w.m_lang_hint);
}

void pushSettings(M& w, const char*)
{
    w.SetConfigData();
    w.SetMenuPanelsConfigData();
}

// The sliders hold the stored values from the start: the exit writes them
// back even when the spotlight was never opened.
void spot(M& w, Note_SpotWidget& p)
{
    p.InitWidget(w.DpiRatio(), &w.m_lang_spot, w.UiFont(), w.UiFontSize());
    p.hide();
    p.sliderTransL_valueChanged(w.Config().SpotTrans);
    p.sliderTransR_valueChanged(w.Config().SpotTrans);
    p.sliderSizeL_valueChanged(w.Config().SpotSize);
    p.sliderSizeR_valueChanged(w.Config().SpotSize);
    if (w.Config().SpotType == 1)
        p.btnCircle_clicked();
    else
        p.btnRect_clicked();
}

void blind(M& w, Note_BlindWidget& p)
{
    p.InitWidget(w.DpiRatio(), &w.m_lang_spot, w.UiFont(), w.UiFontSize());
    p.hide();
    p.sliderTransL_valueChanged(w.Config().BlindTrans);
    p.sliderTransR_valueChanged(w.Config().BlindTrans);
}

// Window mode's overlay covers every screen; its tool bars sit at the right
// of the selected screen.
void windowModePlaces(M& w, const char*)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVector<QRect> rects;
    for (QScreen* s : screens)
        rects.append(s->geometry());
    w.WindowMode().setOverlayGeometry(ScreenLayout::overlayGeometry(rects));
    if (!rects.isEmpty())
        w.WindowMode().setBarHome(ScreenLayout::windowModeBarPos(rects.value(w.Config().Select_monitor, rects.first())));
    qDebug() << "InitDialog2 | window mode overlay" << w.WindowMode().state().m_rtWindowModeOverlay << "bar"
             << w.WindowMode().state().m_ptWindowModeBar;
}

void olderWindowModeBar(M& w, Note_WindowModeFloatingWidget& p)
{
    p.InitWidget(w.DpiRatio(), &w.m_lang_common, &w.m_lang_hint);
    p.move(w.WindowMode().state().m_ptWindowModeBar);
}

// At 200 % the bar is taller than the room below its home: it stays on the
// screen, and the capture bars made later share the home it keeps.
void windowModeBar(M& w, const char* name)
{
    auto* bar = new Note_WindowModeFloatingWidgetNew(nullptr);
    bar->InitWidget(&w.Config(), w.DpiRatio(), w.m_lang_common, w.m_lang_menu, false);
    bar->SetButtonDatas(w.m_lang_env, w.m_lang_menu, w.m_lang_hint, w.m_lang_trayicon);
    bar->OptSetWidget(0, w.Config().use_preview_recScreen && w.Devices().state().cameraAvailable());
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!screens.isEmpty()) {
        const QScreen* chosen = screens.value(w.Config().Select_monitor, screens.first());
        const QRect screen = chosen->geometry();
        const QPoint home = w.WindowMode().state().m_ptWindowModeBar;
        w.WindowMode().setBarHome(QPoint(qMin(home.x(), screen.right() + 1 - bar->width()),
                                         qMin(home.y(), screen.bottom() + 1 - bar->height())));
    }
    bar->move(w.WindowMode().state().m_ptWindowModeBar);
    bar->hide();
    w.OwnWindowModeBar(bar);
    w.WindowModeFloatingWidgetNew = bar;
    w.RegisterPanel(QLatin1String(name), bar);
}

void olderScreenChoice(M& w, Note_ScreenSelectWidget& p)
{
    p.InitWidget(w.DpiRatio(), &w.m_lang_hint);
}

void screenChoice(M& w, Note_ScreenSelectWidgetNew& p)
{
    p.InitWidget(w.DpiRatio());
    p.SetButtonDatas(w.m_lang_hint);
}

// The window-mode overlay and the laser view, owned by the window-mode window.
void windowModeOverlay(M& w, const char*)
{
    w.RegisterPanel(QStringLiteral("WindowModeDialog"), w.WinModeWindow().createOverlay());
}

void laserView(M& w, const char*)
{
    w.RegisterPanel(QStringLiteral("m_laser_widget"), w.WinModeWindow().createLaserView());
}

void highlight(M& w, const char* name)
{
    auto* p = new HighlightWidget(nullptr);
    p->InitWidget(w.DpiRatio());
    p->hide();
    w.OwnHighlight(p);
    w.m_HighlightWidget = p;
    w.RegisterPanel(QLatin1String(name), p);
}

void navigator(M& w, Note_NaviWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.ViewWidth() > 0 ? w.ViewWidth() : w.width(),
                 w.ViewHeight() > 0 ? w.ViewHeight() : w.height());
}

void coverBackground(M& w, Note_BgWidget3& p)
{
    p.SetBackGround(w.width(), w.height(), 0);
}

void fileName(M& w, Note_FileNameWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_common, w.m_lang_savenote, w.UiFont(), 13);
}

void pageChooser(M& w, Note_PageSelectWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_common, w.m_lang_import, w.m_lang_savenote, w.UiFont(), w.UiFontSize());
}

void progress(M& w, Note_ProgressWidget2& p)
{
    p.InitWidget(w.DpiRatio(), w.m_lang_common, w.UiFont(), w.UiFontSize());
}

// The same progress over the desktop, a frameless window that stays on top.
void progressOnTop(M& w, Note_ProgressWidget2& p)
{
    p.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    progress(w, p);
}

// The loading picture is not scaled.
void loading(M& w, Note_LoadingWidget& p)
{
    p.setGeometry(w.width() / 2 - 292, w.height() / 2 - 97, 584, 194);
    qDebug() << "loadingWidget" << p.geometry();
}

void animatedPageList(M& w, PageListAniWidget& p)
{
    p.InitPageListAniWidgetNew(w.DpiRatio(), w.Settings().paths().m_temp_folder, &w.m_lang_messages, &w.m_lang_common,
                               &w.m_lang_popup);
}

// The glide tuning panel, a developer window that is not scaled.
void glideTuning(M& w, ControlWidget& p)
{
    p.InitWidget(w.DpiRatio(), int(w.FloatingWidgetNew->GetGlideDistance()),
                 w.FloatingWidgetNew->GetGlideDuration());
    p.setGeometry(0, 0, 365, 130);
}

void backWidget(M& w, BackGroundWidget& p)
{
    p.InitBackWidget(w.DpiRatio());
}

void pause(M& w, Note_PauseWidget& p)
{
    p.InitWidget(w.DpiRatio());
    p.SetWidgetSize(w.width(), w.height());
}

QStringList listOf(const QVector<QString>& texts)
{
    return QStringList(texts.begin(), texts.end());
}

// The account forms lie over the window's covers.
template <class Form> void accountForm(M& w, Form& p)
{
    p.InitWidget(w.DpiRatio(), listOf(w.m_lang_common), listOf(w.m_lang_login), w.UiFont(), w.UiFontSize());
}

// The board behind the login form cannot be touched: its picture may rest.
void loginForm(M& w, Note_LoginWidget& p)
{
    accountForm(w, p);
    p.installEventFilter(&w.Notes());
}

void notify(M& w, Note_NotifyWidget& p)
{
    p.InitWidget(w.DpiRatio(), listOf(w.m_lang_common), w.UiFont(), w.UiFontSize());
}

// The capture bars sit where the window-mode bar does.
void olderCaptureBar(M& w, Note_CaptureFloatingWidget& p)
{
    p.InitWidget(w.DpiRatio(), w.ViewWidth(), w.ViewHeight(), &w.m_lang_common, &w.m_lang_hint);
    p.m_nX = w.WindowMode().state().m_ptWindowModeBar.x();
    p.m_nY = w.WindowMode().state().m_ptWindowModeBar.y();
}

void captureBar(M& w, Note_CaptureFloatingWidgetNew& p)
{
    p.InitWidget(w.DpiRatio(), w.ViewWidth(), w.ViewHeight(), &w.m_lang_common);
    p.m_nX = w.WindowMode().state().m_ptWindowModeBar.x();
    p.m_nY = w.WindowMode().state().m_ptWindowModeBar.y();
    p.move(w.WindowMode().state().m_ptWindowModeBar);
}

// The desktop capture overlay covers the chosen screen.
void captureArea(M& w, Note_CaptureAreaWidget& p)
{
    p.InitWidget();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* s = screens.value(w.Config().Select_monitor, QGuiApplication::primaryScreen()))
        p.setGeometry(s->geometry());
}

// The pen picture under the first finger; presses go through it to the page.
void cursorImage(M&, QLabel& p)
{
    p.setObjectName(QStringLiteral("m_cursor_img_label"));
    p.setAttribute(Qt::WA_TransparentForMouseEvents);
}

const Row kPanels[] = {
    {nullptr, followWindow},
    // Record areas and countdown, tool popups, floating, writer and docked
    // bars, menu and side panels, the QML page list. The record-area frames
    // and the recording countdown are top-level windows.
    {"m_RecordAreaWidget", panel<&M::m_RecordAreaWidget, Parent::None, Place::Own, recordArea<0>>, kListed, onFirstUse<&M::m_RecordAreaWidget>},
    {"m_RecordAreaWidget2", panel<&M::m_RecordAreaWidget2, Parent::None, Place::Own, recordArea<1>>, kUnlisted, onFirstUse<&M::m_RecordAreaWidget2>},
    {"m_CountDownWidget", panel<&M::m_CountDownWidget, Parent::None, Place::Own, countDown>, kUnlisted, onFirstUse<&M::m_CountDownWidget>},
    // The event monitor, a dialog window over the main window.
    {"m_MonitoringDlg", panel<&M::m_MonitoringDlg, Parent::Window, Place::Own>, kListed, onFirstUse<&M::m_MonitoringDlg>},
    // The geometry tools come before the bars, so the bars stay above them.
    {"ToolWidget", panel<&M::ToolWidget, Parent::Window, Place::Own, ratioOnly<Note_ToolWidget>>, kListed, onFirstUse<&M::ToolWidget>},
    {"ToolWidgetNew", panel<&M::ToolWidgetNew, Parent::Window, Place::Own, ratioOnly<Note_ToolWidgetNew>>, kUnlisted, onFirstUse<&M::ToolWidgetNew>},
    {"m_ToolDlg_Ruler", panel<&M::m_ToolDlg_Ruler, Parent::Window, Place::Own, geometryTool<ToolDlg_Ruler>>, kUnlisted, onFirstUse<&M::m_ToolDlg_Ruler>},
    {"m_ToolDlg_Protractor",
     panel<&M::m_ToolDlg_Protractor, Parent::Window, Place::Own, geometryTool<ToolDlg_Protractor>>, kUnlisted, onFirstUse<&M::m_ToolDlg_Protractor>},
    {"m_ToolDlg_Compass",
     panel<&M::m_ToolDlg_Compass, Parent::Window, Place::Own, geometryTool<ToolDlg_Compass>>, kUnlisted, onFirstUse<&M::m_ToolDlg_Compass>},
    {"RightMenuWidget", panel<&M::RightMenuWidget, Parent::Window, Place::Own, olderRightMenu>, kListed, onFirstUse<&M::RightMenuWidget>},
    {"FloatingWidget", panel<&M::FloatingWidget, Parent::Window, Place::Own, olderFloatingBar>, kListed, onFirstUse<&M::FloatingWidget>},
    {"MultiWriteBtnsWidget", instances<&M::MultiWriteBtnsWidget, olderWriterBar>, kUnlisted, onFirstUse<&M::MultiWriteBtnsWidget>},
    {"FloatingWidgetNew",
     panel<&M::FloatingWidgetNew, Parent::Window, Place::Own, floatingBar, Shown::BySetUp>, kUnlisted},
    {"MultiWriteBtnsWidgetNew", instances<&M::MultiWriteBtnsWidgetNew, writerBar>, kUnlisted, onFirstUse<&M::MultiWriteBtnsWidgetNew>},
    {"MultiWrite", panel<&M::MultiWrite, Parent::Window, Place::Side, writerCount>, kUnlisted, onFirstUse<&M::MultiWrite>},
    {"ImageLoadWidget", panel<&M::ImageLoadWidget, Parent::Window, Place::Side, imageLoad>, kListed, onFirstUse<&M::ImageLoadWidget>},
    {nullptr, hideWriterParts},
    {"AddMenuWidget", panel<&M::AddMenuWidget, Parent::Window, Place::Own, ratioOnly<Note_AddMenuWidget>>, kUnlisted, onFirstUse<&M::AddMenuWidget>},
    {nullptr, dockedBars},
    {"BottomToolbarWidget",
     panel<&M::BottomToolbarWidget, Parent::Window, Place::Own, pageBar, Shown::BySetUp>, kUnlisted},
    {nullptr, step<&M::InstallBarPlacement>},
    // The menu's backdrop lies over the bars.
    {"BgWidget", panel<&M::BgWidget, Parent::Window, Place::Full, backdropSize<Note_BgWidget>>, kListed, onFirstUse<&M::BgWidget>},
    {"m_PageListQmlWidget", panel<&M::m_PageListQmlWidget, Parent::None, Place::Own, pageList>},
    {nullptr, documentConverter},
    {"PDFLoadWidget", panel<&M::PDFLoadWidget, Parent::Window, Place::Side, pdfImport>, kListed, onFirstUse<&M::PDFLoadWidget>},
    {"PageExportWidget", panel<&M::PageExportWidget, Parent::Window, Place::Side, pageExport>, kListed, onFirstUse<&M::PageExportWidget>},
    // The options panel, built with the stored settings shown.
    {"OptionWidget", panel<&M::OptionWidget, Parent::Window, Place::Sub, optionPanel>, kListed, onFirstUse<&M::OptionWidget>},
    {"m_clipart", panel<&M::m_clipart, Parent::Window, Place::Own, clipArt>, kListed, onFirstUse<&M::m_clipart>},
    {"m_MasterModedlg", panel<&M::m_MasterModedlg, Parent::Window, Place::Own, masterMode>, kListed, onFirstUse<&M::m_MasterModedlg>},
    // Side menu, its configuration hub and the hub's folder and language
    // panels, over the menu's backdrop; each sub-panel lies under its parent.
    {"LanguageWidget", panel<&M::LanguageWidget, Parent::Window, Place::Sub, language>, kListed, onFirstUse<&M::LanguageWidget>},
    {"UseEnvWidget", panel<&M::UseEnvWidget, Parent::Window, Place::Sub, configTexts<Note_UseEnvWidget>>, kListed, onFirstUse<&M::UseEnvWidget>},
    {"FolderWidget", panel<&M::FolderWidget, Parent::Window, Place::Sub, configTexts<Note_FolderWidget>>, kListed, onFirstUse<&M::FolderWidget>},
    // The recording-settings hub and its camera, microphone and screen panels.
    // Each lies under the one it opens from: the deeper level first.
    {"RecCameraSetWidget", panel<&M::RecCameraSetWidget, Parent::Window, Place::RecordSet, recordCamera>, kListed, onFirstUse<&M::RecCameraSetWidget>},
    {"RecMicSetWidget", panel<&M::RecMicSetWidget, Parent::Window, Place::RecordSet, recordMic>, kListed, onFirstUse<&M::RecMicSetWidget>},
    {"RecScreenSetWidget", panel<&M::RecScreenSetWidget, Parent::Window, Place::RecordSet, recordScreen>, kListed, onFirstUse<&M::RecScreenSetWidget>},
    {"ContentsSetWidget", panel<&M::ContentsSetWidget, Parent::Window, Place::Sub, recordingHub>, kListed, onFirstUse<&M::ContentsSetWidget>},
    {"ConfigWidget", panel<&M::ConfigWidget, Parent::Window, Place::Side, configHub>, kListed, onFirstUse<&M::ConfigWidget>},
    {"MenuWidget", panel<&M::MenuWidget, Parent::Window, Place::Menu, menu>, kListed, onFirstUse<&M::MenuWidget>},
    // The program-information panel lies beside the menu.
    {"InfoWidget", panel<&M::InfoWidget, Parent::Window, Place::Side>, kListed, onFirstUse<&M::InfoWidget>},
    // The upload hub, its login and details panels and the upload server panel.
    {"ContentsUploadWidget", panel<&M::ContentsUploadWidget, Parent::Window, Place::Own, uploadHub>, kListed, onFirstUse<&M::ContentsUploadWidget>},
    {"ContentsUploadLoginWidget",
     panel<&M::ContentsUploadLoginWidget, Parent::Window, Place::Own, uploadLogin>, kListed, onFirstUse<&M::ContentsUploadLoginWidget>},
    {"ContentsUploadInfoWidget", panel<&M::ContentsUploadInfoWidget, Parent::Window, Place::Own, uploadDetails>, kListed, onFirstUse<&M::ContentsUploadInfoWidget>},
    {"ContentsUploadSetWidget", panel<&M::ContentsUploadSetWidget, Parent::Window, Place::Own, uploadServer>, kListed, onFirstUse<&M::ContentsUploadSetWidget>},
    // Pen, figure, eraser and colour popups, record and zoom selectors,
    // context bars; then the settings reach the panels. The newer pen,
    // figure and eraser popups are built at start: the stored tool choices
    // are restored into them once the connections are made.
    {"PenWidget", instances<&M::PenWidget, olderToolPopup<Note_PenWidget>>, kUnlisted, onFirstUse<&M::PenWidget>},
    {"PenWidgetNew", instances<&M::PenWidgetNew, pen>, kUnlisted},
    {"FigureWidget", instances<&M::FigureWidget, olderToolPopup<Note_FigureWidget>>, kUnlisted, onFirstUse<&M::FigureWidget>},
    {"FigureWidgetNew", instances<&M::FigureWidgetNew, toolPopup<Note_FigureWidgetNew>>, kUnlisted},
    {"EraseWidget", instances<&M::EraseWidget, olderEraser>, kUnlisted, onFirstUse<&M::EraseWidget>},
    {"EraseWidgetNew", instances<&M::EraseWidgetNew, toolPopup<Note_EraseWidgetNew>>, kUnlisted},
    {"ColorWidget", instances<&M::ColorWidget, olderColour>, kUnlisted, onFirstUse<&M::ColorWidget>},
    {"ColorWidgetNew", instances<&M::ColorWidgetNew, toolPopup<Note_ColorWidgetNew>>, kUnlisted, onFirstUse<&M::ColorWidgetNew>},
    {"RecordSelectWidget",
     panel<&M::RecordSelectWidget, Parent::Window, Place::Own, ratioOnly<Note_RecordSelectWidget>>, kListed, onFirstUse<&M::RecordSelectWidget>},
    {"RecordSelectWidgetNew",
     panel<&M::RecordSelectWidgetNew, Parent::Window, Place::Own, ratioOnly<Note_RecordSelectWidgetNew>>, kListed, onFirstUse<&M::RecordSelectWidgetNew>},
    // The zoom popups get their pictures when they first open.
    {"ZoomSelectWidget",
     panel<&M::ZoomSelectWidget, Parent::Window, Place::Own, ratioOnly<Note_ZoomSelectWidget>>, kListed, onFirstUse<&M::ZoomSelectWidget>},
    {"ZoomSelectWidgetNew",
     panel<&M::ZoomSelectWidgetNew, Parent::Window, Place::Own, ratioOnly<Note_ZoomSelectWidgetNew>>, kListed, onFirstUse<&M::ZoomSelectWidgetNew>},
    {"PageWidget", panel<&M::PageWidget, Parent::Window, Place::Own, pageChoice>, kListed, onFirstUse<&M::PageWidget>},
    {"RightMenuWidgetNew", panel<&M::RightMenuWidgetNew, Parent::Window, Place::Own, contextBar<1>>, kListed, onFirstUse<&M::RightMenuWidgetNew>},
    {"RightMenuWidgetNew2", panel<&M::RightMenuWidgetNew2, Parent::Window, Place::Own, contextBar<2>>, kListed, onFirstUse<&M::RightMenuWidgetNew2>},
    {"RedoWidget", panel<&M::RedoWidget, Parent::Window, Place::Own, redo>, kListed, onFirstUse<&M::RedoWidget>},
    {"ImageSelectWidget",
     panel<&M::ImageSelectWidget, Parent::Window, Place::Own, ratioOnly<Note_ImageSelectWidget>>, kListed, onFirstUse<&M::ImageSelectWidget>},
    {nullptr, pushSettings},
    // Spotlight and blind, then window mode.
    {"SpotWidget", panel<&M::SpotWidget, Parent::Window, Place::Own, spot>, kListed, onFirstUse<&M::SpotWidget>},
    {"BlindWidget", panel<&M::BlindWidget, Parent::Window, Place::Own, blind>, kListed, onFirstUse<&M::BlindWidget>},
    {nullptr, windowModePlaces},
    {"WindowModeFloatingWidget",
     panel<&M::WindowModeFloatingWidget, Parent::None, Place::Own, olderWindowModeBar>, kListed, onFirstUse<&M::WindowModeFloatingWidget>},
    {"WindowModeFloatingWidgetNew", windowModeBar},
    {nullptr, windowModeOverlay},
    // Laser view, screen selectors, highlight, navigator.
    {nullptr, laserView},
    {"ScreenSelectWidget", panel<&M::ScreenSelectWidget, Parent::Window, Place::Own, olderScreenChoice>, kListed, onFirstUse<&M::ScreenSelectWidget>},
    {"ScreenSelectWidgetNew", panel<&M::ScreenSelectWidgetNew, Parent::Window, Place::Own, screenChoice>, kListed, onFirstUse<&M::ScreenSelectWidgetNew>},
    {"m_HighlightWidget", highlight},
    {"NaviWidget", panel<&M::NaviWidget, Parent::Window, Place::Own, navigator>, kListed, onFirstUse<&M::NaviWidget>},
    // Backdrops, input and file-name popups, page selection, progress, camera
    // preview, loading, pause, account panels and capture bars.
    {"BgWidget2", panel<&M::BgWidget2, Parent::Window, Place::Full, backdropSize<Note_BgWidget2>>, kListed, onFirstUse<&M::BgWidget2>},
    {"BgWidget3", panel<&M::BgWidget3, Parent::Window, Place::Full, coverBackground>, kListed, onFirstUse<&M::BgWidget3>},
    {"InputWidget", panel<&M::InputWidget, Parent::Window, Place::Own, input>, kListed, onFirstUse<&M::InputWidget>},
    {"FileNameWidget", panel<&M::FileNameWidget, Parent::Window, Place::Own, fileName>, kUnlisted, onFirstUse<&M::FileNameWidget>},
    {"PageSelectWidget", panel<&M::PageSelectWidget, Parent::Window, Place::Own, pageChooser>, kListed, onFirstUse<&M::PageSelectWidget>},
    {"ProgressWidget2", panel<&M::ProgressWidget2, Parent::Window, Place::Own, progress>, kListed, onFirstUse<&M::ProgressWidget2>},
    {"ProgressWidget2Top", panel<&M::ProgressWidget2Top, Parent::None, Place::Own, progressOnTop>, kListed, onFirstUse<&M::ProgressWidget2Top>},
    // The camera preview: the still-capture panel and the picture-in-picture.
    {"CamPreviewWidget", panel<&M::CamPreviewWidget, Parent::Window, Place::Own, camPreview>, kListed, onFirstUse<&M::CamPreviewWidget>},
    {"loadingWidget", panel<&M::loadingWidget, Parent::Window, Place::Own, loading>, kListed, onFirstUse<&M::loadingWidget>},
    {"m_PageListAniWidget", panel<&M::m_PageListAniWidget, Parent::Window, Place::Own, animatedPageList>, kListed, onFirstUse<&M::m_PageListAniWidget>},
    {"m_ControlWidget", panel<&M::m_ControlWidget, Parent::None, Place::Own, glideTuning>, kListed, onFirstUse<&M::m_ControlWidget>},
    // Top-level windows that are never shown before they are needed.
    {"m_ReadyCameraWidget",
     panel<&M::m_ReadyCameraWidget, Parent::None, Place::Own, ratioOnly<ReadyCameraWidget>, Shown::BySetUp>,
     kListed, onFirstUse<&M::m_ReadyCameraWidget>},
    {"m_BackGroundWidget",
     panel<&M::m_BackGroundWidget, Parent::None, Place::Own, backWidget, Shown::BySetUp>, kListed,
     onFirstUse<&M::m_BackGroundWidget>},
    {"PauseWidget", panel<&M::PauseWidget, Parent::Window, Place::Full, pause>, kListed, onFirstUse<&M::PauseWidget>},
    {nullptr, step<&M::CreateRecordingControls>},
    // The settings window is built and loaded before anything hears it.
    {"m_envset_dlg", panel<&M::m_envset_dlg, Parent::Window, Place::Own, settingsWindow, Shown::BySetUp>,
     kListed, onFirstUse<&M::m_envset_dlg>},
    {nullptr, step<&M::InstallCoverPlacement>},
    {"LoginWidget", panel<&M::LoginWidget, Parent::Window, Place::Own, loginForm>, kListed, onFirstUse<&M::LoginWidget>},
    {"NotifyWidget", panel<&M::NotifyWidget, Parent::Window, Place::Own, notify>, kListed, onFirstUse<&M::NotifyWidget>},
    {"MailInputWidget",
     panel<&M::MailInputWidget, Parent::Window, Place::Own, accountForm<Note_MailInputWidget>>, kListed, onFirstUse<&M::MailInputWidget>},
    {"CaptureFloatingWidget", panel<&M::CaptureFloatingWidget, Parent::None, Place::Own, olderCaptureBar>, kListed, onFirstUse<&M::CaptureFloatingWidget>},
    {"CaptureFloatingWidgetNew", panel<&M::CaptureFloatingWidgetNew, Parent::None, Place::Own, captureBar>, kListed, onFirstUse<&M::CaptureFloatingWidgetNew>},
    {"CaptureAreaWidget", panel<&M::CaptureAreaWidget, Parent::None, Place::Own, captureArea>, kListed, onFirstUse<&M::CaptureAreaWidget>},
    {"m_cursor_img_label", panel<&M::m_cursor_img_label, Parent::Window, Place::Own, cursorImage>, kUnlisted, onFirstUse<&M::m_cursor_img_label>},
    // The file dialog comes after its cover, so it stays above it.
    {"m_FileEnvSetDlg", panel<&M::m_FileEnvSetDlg, Parent::Window, Place::Own, fileDialog>, kListed, onFirstUse<&M::m_FileEnvSetDlg>},
};

} // namespace

void Note_MainDialog::CreatePanels()
{
    creation::walk(*this, kPanels);
}
