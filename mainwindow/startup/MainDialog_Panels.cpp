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

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

void Note_MainDialog::CreatePanels()
{
    // First group: record areas and countdown, tool popups, floating, multi-writer
    // and horizontal bars, menu and side panels, the QML page list.

    // Second group: pen, figure, eraser and colour popups, record and zoom
    // selectors, configuration side panels; then the settings reach the panels.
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
}
