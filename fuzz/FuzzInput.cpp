#include "fuzz/FuzzInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace fuzzing
{

namespace
{

QTemporaryDir* scratch = nullptr;
QString previous;
int inputCount = 0;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

bool isPlainName(const QByteArray& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,63}$"));
    return plain.match(QString::fromLatin1(name)).hasMatch();
}

} // namespace

void init()
{
    if (scratch)
        return;
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    qInstallMessageHandler(quiet);
    scratch = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/vistrel-fuzz-XXXXXX"));
}

QString freshFolder()
{
    if (!previous.isEmpty())
        QDir(previous).removeRecursively();
    previous = scratch->filePath(QStringLiteral("in%1").arg(++inputCount));
    QDir().mkpath(previous);
    return previous;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void unpackFolder(const QByteArray& input, const QString& folder, const QString& firstName)
{
    QByteArray name = firstName.toLatin1();
    QByteArray content;
    auto flush = [&] {
        if (isPlainName(name))
            writeFile(folder + QLatin1Char('/') + QString::fromLatin1(name), content);
        content.clear();
    };
    int at = 0;
    while (at < input.size()) {
        int end = input.indexOf('\n', at);
        end = end < 0 ? input.size() : end + 1;
        const QByteArray line = input.mid(at, end - at);
        const QByteArray t = line.trimmed();
        if (t.startsWith("==> ") && t.endsWith(" <==")) {
            if (!content.isEmpty() || at > 0)
                flush();
            name = t.mid(4, t.size() - 8).trimmed();
        } else {
            content += line;
        }
        at = end;
    }
    flush();
}

} // namespace fuzzing
