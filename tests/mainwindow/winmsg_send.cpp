// Second process for the window tests: sends one message to the running main
// window over the real local channel, the way another program would.
//   tst_mainwindow_send close
//   tst_mainwindow_send copydata <dwData> <text>
//   tst_mainwindow_send message <number> <wParam>
#include "core/brand/Brand.h"
#include "platform/winmsg/WinMsg.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString cls = QString::fromLatin1(winmsg::kQtWindowClass);
    const QString title = brand::info(brand::kCode).windowTitle;
    winmsg::Message m;
    if (args.value(0) == QLatin1String("close")) {
        m.message = winmsg::WM_CLOSE;
        return winmsg::postMessage(cls, title, m) ? 0 : 1;
    }
    if (args.value(0) == QLatin1String("copydata") && args.size() == 3) {
        m = winmsg::copyDataMessage(args[1].toULongLong(), args[2]);
        return winmsg::sendMessage(cls, title, m, 5000) ? 0 : 1;
    }
    if (args.value(0) == QLatin1String("message") && args.size() == 3) {
        m.message = args[1].toUInt();
        m.wParam = args[2].toULongLong(nullptr, 0);
        return winmsg::sendMessage(cls, title, m, 5000) ? 0 : 1;
    }
    return 2;
}
