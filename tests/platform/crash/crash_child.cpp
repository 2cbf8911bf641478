// Installs the crash handler over a work folder, then crashes the way asked:
// crash_child <work folder> segv|abort|fpe|overflow [recovery note]

#include "platform/crash/CrashHandler.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

volatile int g_zero = 0;
volatile int g_seven = 7;
volatile int g_limit = 1 << 30;

int recurse(int depth)
{
    volatile char pad[4096];
    pad[0] = char(depth);
    if (depth >= g_limit)
        return pad[0];
    return recurse(depth + 1) + pad[0];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString work = QString::fromLocal8Bit(argv[1]);
    if (!crash::install(work, work + QStringLiteral("/Quenda5.log")))
        return 3;
    if (argc > 3)
        crash::setRecoveryNote(QByteArray(argv[3]));

    const char* how = argv[2];
    if (std::strcmp(how, "segv") == 0) {
        volatile int* p = nullptr;
        *p = 1;
    } else if (std::strcmp(how, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(how, "fpe") == 0) {
        std::printf("%d\n", g_seven / g_zero);
    } else if (std::strcmp(how, "overflow") == 0) {
        std::printf("%d\n", recurse(0));
    }
    return 0;
}
