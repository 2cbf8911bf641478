#pragma once

// The terminal manners the three programs share: --help and --version
// answered on standard output without a display, an unknown option or a
// surplus argument refused on standard error with exit code 2.

#include <QString>
#include <QStringList>

namespace cli
{

constexpr int kUsageError = 2;

struct Spec {
    QString program;       // the name printed in messages ("eventconv")
    QString usage;         // the usage line without "Usage: "
    QString help;          // what follows the usage line in --help
    QString version;       // "5.5.5.9"
    QStringList flags;     // options taken besides --help and --version
    int maxPositional = 1; // arguments that are not options
};

struct Answer {
    bool done = false; // true: print, then end with exitCode
    int exitCode = 0;
    QString out; // for standard output
    QString err; // for standard error
};

// `arguments` without the program's name. An argument starting with '-' is
// an option; "--" ends the options.
Answer answer(const Spec& spec, const QStringList& arguments);

// A refusal of the command line: `why`, the usage line, exit code 2.
Answer usageError(const Spec& spec, const QString& why);

// The arguments that are not options, in order.
QStringList positional(const QStringList& arguments);

// "<program>: no such <kind>: <path>\n"
QString noSuch(const QString& program, const QString& kind, const QString& path);

// Writes an answer's texts to the terminal and returns its exit code.
int print(const Answer& a);

} // namespace cli
