// Writes the kill test's project as autosave after autosave, each time as the
// next generation, and reports every write that is complete.
//   autosave_loop <work folder> <first generation>
#include "storage/WorkAutosave.h"
#include "tests/storage/KillProject.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    autosave::WriterState state;
    for (int g = args[2].toInt();; ++g) {
        autosave::Snapshot s;
        s.project = killproject::make(g);
        if (!autosave::write(args[1], s, state))
            return 1;
        std::printf("written %d\n", g);
        std::fflush(stdout);
    }
}
