// Panel creation and wiring at start-up.
//
// Every panel is made the same way: constructed with its parent, set up by one
// call (DPI ratio first, then texts, font and size, then an instance number),
// and hidden. A panel's class joins the program by adding its rows to the
// group below where it belongs and its connections to ConnectPanels(); a panel
// whose class does not exist yet is simply not created, and its member stays
// null.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "mainwindow/startup/ScreenLayout.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

void Note_MainDialog::CreatePanels()
{
    // First group: record areas and countdown, tool popups, floating, multi-writer
    // and horizontal bars, menu and side panels, the QML page list.
    FloatingWidgetNew = new Note_FloatingWidgetNew(this);
    FloatingWidgetNew->InitWidget(dpiRatio, m_lang_common, m_lang_menu, &config_info, false);
    FloatingWidgetNew->OptSetWidget(config_info.floatingX, config_info.floatingY, config_info.menu_location);
    FloatingWidgetNew->SetButtonDatas(m_lang_env, m_lang_import, m_lang_menu, m_lang_hint, config_info.PenType,
                                      config_info.EraseType, config_info.FigureType, config_info.PenColor1Index,
                                      config_info.PenColor2Index, config_info.PenColor3Index);
    FloatingWidgetNew->SetBtnChecked(1, true);
    FloatingWidgetNew->SetColorBtnChecked(1);
    FloatingWidgetNew->SetBtnDisable(1, true);
    FloatingWidgetNew->setVisible(config_info.menu_location == 5);

    // Second group: pen, figure, eraser and colour popups, record and zoom
    // selectors, configuration side panels; then the settings reach the panels.
    // The tool popups come once per bar they serve: 0 the main bar, 1 to 4 the
    // writers, 5 window mode (which has no figure popup).
    for (int i = 0; i < 6; ++i) {
        PenWidgetNew[i] = new Note_PenWidgetNew(this);
        PenWidgetNew[i]->InitWidget(&config_info, dpiRatio, i, m_strFont);
        PenWidgetNew[i]->SetButtonDatas(m_lang_hint);
        PenWidgetNew[i]->setVisible(false);
    }
    for (int i = 0; i < 5; ++i) {
        FigureWidgetNew[i] = new Note_FigureWidgetNew(this);
        FigureWidgetNew[i]->InitWidget(dpiRatio, i);
        FigureWidgetNew[i]->SetButtonDatas(m_lang_hint);
        FigureWidgetNew[i]->setVisible(false);
    }
    for (int i = 0; i < 6; ++i) {
        EraseWidgetNew[i] = new Note_EraseWidgetNew(this);
        EraseWidgetNew[i]->InitWidget(dpiRatio, i);
        EraseWidgetNew[i]->SetButtonDatas(m_lang_hint);
        EraseWidgetNew[i]->setVisible(false);
    }
    for (int i = 0; i < 6; ++i) {
        ColorWidgetNew[i] = new Note_ColorWidgetNew(this);
        ColorWidgetNew[i]->InitWidget(dpiRatio, i);
        ColorWidgetNew[i]->SetButtonDatas(m_lang_hint);
        ColorWidgetNew[i]->setVisible(false);
    }
    SetConfigData();

    // Third group: spotlight and blind, then window mode. Its overlay covers
    // every screen; its tool bars sit at the right of the selected screen.
    const QList<QScreen*> screens = QGuiApplication::screens();
    m_primaryScreen = qMax(0, screens.indexOf(QGuiApplication::primaryScreen()));
    QVector<QRect> rects;
    for (QScreen* s : screens)
        rects.append(s->geometry());
    m_rtWindowModeOverlay = ScreenLayout::overlayGeometry(rects);
    if (!rects.isEmpty())
        m_ptWindowModeBar =
            ScreenLayout::windowModeBarPos(rects.value(config_info.Select_monitor, rects.first()));
    qDebug() << "InitDialog2 | window mode overlay" << m_rtWindowModeOverlay << "bar" << m_ptWindowModeBar;

    // Fourth group: laser view, screen selectors, notices, navigator.

    // Fifth group: backgrounds, input and file-name popups, page selection,
    // capture bars, camera preview, loading, pause and login panels.
}

void Note_MainDialog::ConnectPanels()
{
    // The window's own signals and the screens. Panels add their connections
    // here as they join; every connect names its signal and slot by pointer.
    // Display changes: a screen turned, resized, added or removed.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        connect(primary, &QScreen::orientationChanged, this, &Note_MainDialog::OptScreenOrientationChanged);
        connect(primary, &QScreen::geometryChanged, this, [this](const QRect&) { OnDisplayChange(); });
    }
    auto* app = qGuiApp;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen*) { OnDisplayChange(); });
    connect(app, &QGuiApplication::screenRemoved, this, [this](QScreen*) { OnDisplayChange(); });

    // Project save and load end on the GUI thread; the form's page buttons.
    connect(&m_ThreadRecordSave, &QFutureWatcher<void>::finished, this, &Note_MainDialog::ThreadSaveFileFinished);
    connect(&m_ThreadLoad, &QFutureWatcher<void>::finished, this, &Note_MainDialog::ThreadLoadFileFinished);
    connect(ui->Btn_PrePage, &QPushButton::clicked, this, [this] { OptPreNoteBtn(); });
    connect(ui->Btn_PostPage, &QPushButton::clicked, this, [this] { OptPostNoteBtn(); });

    // Floating bar: dragging, gliding, selection, pages and tool openers. Its
    // zoom, recording, window mode, settings and menu buttons are wired when
    // their main-window slots exist.
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_WidgetHideAll, this,
            &Note_MainDialog::WidgetHideAll);
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Animation_Move, this,
            &Note_MainDialog::Slot_Animation_Move);
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_OptNewSelectBtn, this,
            &Note_MainDialog::OptNewSelectBtn);
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::sig_prev, this, [this] { OptPreNoteBtn(); });
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::sig_next, this, [this] { OptPostNoteBtn(); });
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Pen, this, &Note_MainDialog::OptNewPen);
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Color1, this, &Note_MainDialog::OptNewColor1);
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Color2, this, &Note_MainDialog::OptNewColor2);
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Erase, this, &Note_MainDialog::OptNewErase);
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Figure, this, &Note_MainDialog::OptNewFigure);
    connect(FloatingWidgetNew, &Note_FloatingWidgetNew::Signal_Undo, this, &Note_MainDialog::OptNewUndo);

    // Tool popups: their choices set the tools of the bar they serve. The usage
    // counter, window mode and the writer bars' colour buttons are wired when
    // those subsystems join.
    for (int i = 0; i < 6; ++i)
        connect(PenWidgetNew[i], &Note_PenWidgetNew::Signal_setPenWidth, this,
                [this](int width, int instance) { ChangePenWidth(width, instance); });
    connect(PenWidgetNew[0], &Note_PenWidgetNew::Signal_setDrawKind, this,
            [this](const QString& kind) { ClickDrawBtn(kind); });
    connect(PenWidgetNew[0], &Note_PenWidgetNew::Signal_setTrans, this, &Note_MainDialog::OptTransBtnCheck);
    for (int i = 0; i < 5; ++i)
        connect(FigureWidgetNew[i], &Note_FigureWidgetNew::Signal_setDrawKind, this,
                [this](const QString& kind, int instance) { ClickDrawBtn(kind, instance); });
    for (int i = 0; i < 6; ++i)
        connect(EraseWidgetNew[i], &Note_EraseWidgetNew::Signal_setEraseKind, this, &Note_MainDialog::ClickEraseBtn);
    connect(ColorWidgetNew[0], &Note_ColorWidgetNew::Signal_setColor, this,
            [this](int colorIdx) { ClickColorBtnNew(colorIdx, -1); });
    RestoreToolPopups();
}
