// instance_peer [argument]: claims the key named by PEER_KEY. A second
// instance takes the program's second-instance road (PEER_ANSWER=leave|end
// answers the duplicate-run question). A first one prints READY and then one
// line per message it receives; WM_CLOSE ends it unless PEER_STUBBORN is set,
// and is answered 1 ("unsaved changes") when PEER_UNSAVED is set.

#include "core/brand/Brand.h"
#include "main/LaunchArgs.h"
#include "main/SecondInstance.h"
#include "platform/instance/SingleInstance.h"
#include "platform/winmsg/WinMsg.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const LaunchArgs args = LaunchArgs::parse(QCoreApplication::arguments());
    auto* key = new instance::SingleInstance(QString::fromLocal8Bit(qgetenv("PEER_KEY")), &app);
    if (key->claim() == instance::SingleInstance::Result::Running)
        return RunSecondInstance(args, *key, [] { return qgetenv("PEER_ANSWER") == "leave"; });

    winmsg::Receiver window;
    if (!window.listen(QString::fromLatin1(winmsg::kQtWindowClass), brand::current().windowTitle))
        return 3;
    const bool stubborn = qEnvironmentVariableIsSet("PEER_STUBBORN");
    const bool unsaved = qEnvironmentVariableIsSet("PEER_UNSAVED");
    window.setHandler([&](const winmsg::Message& m, qint64* result) {
        QString text;
        if (m.message == winmsg::WM_COPYDATA && winmsg::copyDataText(m, &text))
            std::printf("COPYDATA %llu %s\n", static_cast<unsigned long long>(m.dwData),
                        text.toUtf8().constData());
        else if (m.message == winmsg::WM_CLOSE)
            std::printf("CLOSE %llu\n", static_cast<unsigned long long>(m.wParam));
        else
            std::printf("MSG %u\n", m.message);
        std::fflush(stdout);
        *result = m.message == winmsg::WM_CLOSE ? (unsaved ? 1 : 0) : 1;
        if (m.message == winmsg::WM_CLOSE && !stubborn)
            app.quit();
        return true;
    });
    std::printf("READY\n");
    std::fflush(stdout);
    return app.exec();
}
