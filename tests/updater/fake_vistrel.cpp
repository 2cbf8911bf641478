// Stands in for a running main program in the updater tests: listens on the
// window channel of "  <title>" and, on WM_CLOSE, writes "closed" into the
// marker file given and ends.
//   fake_vistrel <product name> <marker file>

#include "platform/winmsg/WinMsg.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString title = QStringLiteral("  ") + QString::fromLocal8Bit(argv[1]);
    const QString marker = QString::fromLocal8Bit(argv[2]);
    winmsg::Receiver receiver;
    if (!receiver.listen(QString::fromLatin1(winmsg::kQtWindowClass), title))
        return 3;
    receiver.setHandler([marker](const winmsg::Message& m, qint64*) {
        if (m.message != winmsg::WM_CLOSE)
            return false;
        QFile f(marker);
        if (f.open(QIODevice::WriteOnly))
            f.write("closed");
        f.close();
        // Ends a little later, as a program does that saves on its way out.
        QTimer::singleShot(300, qApp, &QCoreApplication::quit);
        return true;
    });
    QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
    return app.exec();
}
