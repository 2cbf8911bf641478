// Saves the kill test's project again and again, each time as the next
// save number, and reports every save that is complete on standard output.
//   save_loop <archive> <work folder> <first number>
#include "storage/ProjectArchive.h"
#include "tests/storage/KillProject.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    // A group of its own, so the test's kill also takes a child caught
    // between its fork and its start.
    ::setpgid(0, 0);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    Archiver archiver;
    for (int g = args[3].toInt();; ++g) {
        const projectarchive::SaveResult r = projectarchive::save(
            archiver, args[1], args[2], QStringLiteral("save_%1").arg(g), killproject::make(g));
        if (!r.packed)
            return 1;
        std::printf("saved %d\n", g);
        std::fflush(stdout);
    }
}
