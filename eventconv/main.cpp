// eventconv: converts a note folder into "New_Event.xml".
//   eventconv [FOLDER]
#include "core/cli/CommandLine.h"
#include "core/cli/Version.h"
#include "eventconv/EventConverter.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    cli::Spec spec;
    spec.program = QStringLiteral("eventconv");
    spec.usage = QStringLiteral("eventconv [FOLDER]");
    spec.version = QString::fromLatin1(kConfigProgramVersion);
    spec.help = QStringLiteral("Converts the pages and strokes of a note folder into FOLDER/New_Event.xml.\n"
                               "\n"
                               "  FOLDER      a note folder, as the program keeps one for each open board;\n"
                               "              without it: %1\n"
                               "  --help      show this text\n"
                               "  --version   show the version\n")
                    .arg(eventconv::defaultNoteFolder());
    const cli::Answer answer = cli::answer(spec, arguments);
    if (answer.done)
        return cli::print(answer);

    QCoreApplication app(argc, argv);
    const QStringList given = cli::positional(arguments);
    const QString folder = given.isEmpty() ? eventconv::defaultNoteFolder() : given.first();
    if (!QFileInfo(folder).isDir()) {
        std::fputs(cli::noSuch(spec.program, QStringLiteral("folder"), folder).toLocal8Bit().constData(),
                   stderr);
        return 1;
    }
    const int code = eventconv::EventConverter().run(folder);
    QCoreApplication::exit(code);
    return code;
}
