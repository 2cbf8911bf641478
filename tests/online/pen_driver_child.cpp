// A pen driver of its own process for the window tests: it listens under the
// class and title it is given, prints every message it gets as
// "message wParam lParam", and with "announce" tells the main window it is
// there (message 2024 carrying its process id).

#include "core/brand/Brand.h"
#include "platform/winmsg/WinMsg.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    QTextStream out(stdout);
    winmsg::Receiver receiver;
    receiver.setHandler([&out](const winmsg::Message& m, qint64* result) {
        out << m.message << ' ' << m.wParam << ' ' << m.lParam << '\n';
        out.flush();
        *result = 1;
        return true;
    });
    if (!receiver.listen(args.at(1), args.at(2)))
        return 3;
    out << "listening\n";
    out.flush();
    if (args.value(3) == QLatin1String("announce")) {
        winmsg::Message hello;
        hello.message = 2024;
        hello.wParam = quint64(QCoreApplication::applicationPid());
        hello.lParam = 1;
        winmsg::postMessage(QString::fromLatin1(winmsg::kQtWindowClass),
                            brand::info(brand::kCode).windowTitle, hello);
    }
    return app.exec();
}
