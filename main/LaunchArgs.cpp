#include "main/LaunchArgs.h"

#include "core/settings/ConfigDefaults.h"

#include <QFileInfo>

namespace
{

const char* const kExtensions[] = {".qdk", ".qdc", ".ikw", ".ikp", ".fop", ".fov", ".qds"};

} // namespace

bool matchExtension(const QString& fileName, QString* stem, QString* type)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot >= 0 ? fileName.mid(dot) : QString();
    for (const char* ext : kExtensions) {
        if (suffix == QLatin1String(ext)) {
            *stem = fileName.left(dot);
            *type = suffix.mid(1);
            return true;
        }
    }
    if (suffix.compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0)
        return false;
    for (const char* ext : kExtensions) {
        const int at = fileName.indexOf(QLatin1String(ext));
        if (at >= 0) {
            *stem = fileName.left(at);
            *type = QString::fromLatin1(ext + 1);
            return true;
        }
    }
    return false;
}

namespace
{

const QLatin1String kVerbose("--verbose");

QStringList withoutVerbose(QStringList arguments)
{
    for (int i = arguments.size() - 1; i >= 1; --i)
        if (arguments.at(i) == kVerbose)
            arguments.removeAt(i);
    return arguments;
}

} // namespace

bool LaunchArgs::wantsVerbose(const QStringList& arguments)
{
    return withoutVerbose(arguments).size() != arguments.size();
}

LaunchArgs LaunchArgs::parse(const QStringList& given)
{
    const QStringList arguments = withoutVerbose(given);
    LaunchArgs a;
    a.count = qMax(0, arguments.size() - 1);
    if (a.count >= 1 && arguments.at(1) == QLatin1String("/noAutoUpdate"))
        a.updateCheckWanted = false;
    if (a.count != 1)
        return a;

    a.argumentPath = arguments.at(1);
    const QFileInfo fi(a.argumentPath);
    if (!a.argumentPath.isEmpty() && fi.exists() && fi.isFile() &&
        fi.suffix().toUpper() == QLatin1String("PDF"))
        a.pdfPath = a.argumentPath;

    if (a.updateCheckWanted) {
        qDebug("argc == 2 && bUpdateCheck : true");
        // The file name: the text after the last separator, either kind.
        QString last = a.argumentPath;
        const int cut = qMax(last.lastIndexOf(QLatin1Char('\\')), last.lastIndexOf(QLatin1Char('/')));
        if (cut >= 0)
            last = last.mid(cut + 1);
        if (matchExtension(last, &a.fileName, &a.fileType)) {
            qDebug("file name : %s", qUtf8Printable(a.fileName));
            qDebug("file type : %s", qUtf8Printable(a.fileType));
        }
    }
    return a;
}

QString LaunchArgs::terminalAnswer(const QStringList& given)
{
    const QStringList arguments = withoutVerbose(given);
    if (arguments.size() != 2)
        return {};
    const QString& arg = arguments.at(1);
    const brand::BrandInfo& b = brand::current();
    const QString product = b.windowTitle.trimmed();
    if (arg == QLatin1String("--version"))
        return QStringLiteral("%1 %2\n").arg(product, QString::fromLatin1(kConfigProgramVersion));
    if (arg != QLatin1String("--help") && arg != QLatin1String("-h"))
        return {};
    QStringList types;
    for (const QString& type : b.projectTypes)
        types << QStringLiteral(".") + type;
    const QString program = QFileInfo(arguments.at(0)).fileName();
    return QStringLiteral(
               "Usage: %1 [FILE | /noAutoUpdate]\n"
               "%2: write and draw over board pages, documents, a camera's picture and the desktop.\n"
               "\n"
               "  FILE            a project (%3), recorded contents (%4) or a PDF file\n"
               "                  to open; when %2 runs already, the running copy opens it\n"
               "  /noAutoUpdate   start without looking for an update\n"
               "  --verbose       show every log line on the terminal, not only warnings and\n"
               "                  errors (so does VISTREL_VERBOSE=1)\n"
               "  --help          show this text\n"
               "  --version       show the version\n")
        .arg(program.isEmpty() ? product : program, product, types.join(QStringLiteral(", ")), b.contentsExt);
}
