/*
 * Sorts a command line into options and positional arguments and builds the Answer that print
 * writes out. answer judges the options first and calls positional only when no help or version
 * text is due; refusals are built by usageError. Both walks over the arguments use isOption and
 * stop looking for options after "--", so the two loops must keep the same rule.
 */
#include "core/cli/CommandLine.h"

#include <cstdio>

namespace cli
{

namespace
{

bool isOption(const QString& a)
{
    // A lone "-" has size 1 and so counts as a positional argument.
    return a.size() > 1 && a.startsWith(QLatin1Char('-'));
}

} // namespace

Answer usageError(const Spec& spec, const QString& why)
{
    Answer a;
    a.done = true;
    a.exitCode = kUsageError;
    // One arg call fills all three places in a single pass, so a "%2" typed by the user and quoted
    // in why stays as it is.
    a.err =
        QStringLiteral("%1: %2\nUsage: %3\nTry '%1 --help' for more.\n").arg(spec.program, why, spec.usage);
    return a;
}

QStringList positional(const QStringList& arguments)
{
    QStringList out;
    bool options = true;
    for (const QString& a : arguments) {
        if (options && a == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (!options || !isOption(a))
            out << a;
    }
    return out;
}

Answer answer(const Spec& spec, const QStringList& arguments)
{
    bool options = true;
    bool help = false;
    bool version = false;
    for (const QString& a : arguments) {
        if (!options || !isOption(a)) {
            continue;
        } else if (a == QLatin1String("--")) {
            options = false;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            help = true;
        } else if (a == QLatin1String("--version")) {
            version = true;
        } else if (!spec.flags.contains(a)) {
            // An unknown option is refused at once, even when --help came before it.
            return usageError(spec, QStringLiteral("unknown option '%1'").arg(a));
        }
    }
    Answer r;
    if (help || version) {
        r.done = true;
        r.out = help ? QStringLiteral("Usage: %1\n%2").arg(spec.usage, spec.help)
                     : QStringLiteral("%1 %2\n").arg(spec.program, spec.version);
        return r;
    }
    const QStringList given = positional(arguments);
    // The index maxPositional is the first surplus argument: with a limit of 1 and "a b" given, it
    // names "b".
    if (given.size() > spec.maxPositional)
        return usageError(spec,
                          QStringLiteral("one argument too many: '%1'").arg(given.at(spec.maxPositional)));
    return r;
}

QString noSuch(const QString& program, const QString& kind, const QString& path)
{
    return QStringLiteral("%1: no such %2: %3\n").arg(program, kind, path);
}

int print(const Answer& a)
{
    if (!a.out.isEmpty()) {
        std::fputs(a.out.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    }
    if (!a.err.isEmpty())
        std::fputs(a.err.toLocal8Bit().constData(), stderr);
    return a.exitCode;
}

} // namespace cli
