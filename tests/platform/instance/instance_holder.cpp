// Claims a single-instance key and reports the outcome on stdout; a first
// instance then holds the key until its standard input closes or it is killed.

#include "platform/instance/SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    instance::SingleInstance key(QString::fromLocal8Bit(argv[1]));
    const bool first = key.claim() == instance::SingleInstance::Result::First;
    std::printf("%s\n", first ? "FIRST" : "RUNNING");
    std::fflush(stdout);
    if (!first)
        return 1;
    char buf[64];
    while (std::fgets(buf, sizeof(buf), stdin)) {
    }
    return 0;
}
