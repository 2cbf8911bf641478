#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

// What the captures into the page decide without a window.
namespace capture
{

// A rectangle no more than 10 x 10 pixels is a click, not a capture; a thin
// strip wider or taller than that passes.
bool tooSmall(const QRect& area);

// Files of the captures, in the work folder (it ends with a separator).
QString pageCaptureFile(const QString& workFolder, const QString& stamp);
QString screenCaptureFile(const QString& workFolder, const QString& stamp);
QString camStillFile(const QString& workFolder, const QString& stamp);

// Board kind of the page a capture goes onto, by the BasePage setting; empty
// for a value that names no board.
QString basePageKind(int basePage);

// Desktop rectangle of a whole-screen capture: with two screens joined the
// view itself, else the chosen screen; an index that names no screen takes
// the primary one. Empty when there is no screen.
QRect wholeScreenRect(bool dual, int viewWidth, int viewHeight, const QVector<QRect>& screens,
                      int selectMonitor, int primary);

// The pending captures in the order they are imported: whole screens, then areas.
QStringList importOrder(const QStringList& wholeScreens, const QStringList& areas);

// Of captures taken at these times, the one an undo takes back: the newest,
// the later one of equal times; -1 for none.
int newestIndex(const QVector<QDateTime>& taken);

// A capture into the page hides the page bar too with menu locations 5 and up.
bool hidesPageBar(int menuLocation);

} // namespace capture
