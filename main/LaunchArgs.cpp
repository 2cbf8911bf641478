#include "main/LaunchArgs.h"

#include "core/log/Log.h"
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

cli::Answer LaunchArgs::terminalAnswer(const QStringList& given)
{
    const QStringList arguments = withoutVerbose(given);
    const brand::BrandInfo& b = brand::current();
    const QString product = b.windowTitle.trimmed();
    const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.at(0)).fileName();
    cli::Spec spec;
    spec.program = product;
    spec.usage = QStringLiteral("%1 [FILE | /noAutoUpdate]").arg(program.isEmpty() ? product : program);
    spec.version = QString::fromLatin1(kConfigProgramVersion);
    const QStringList rest = arguments.mid(1);
    // The log's folder is looked up only when the help is shown.
    if (rest.contains(QLatin1String("--help")) || rest.contains(QLatin1String("-h"))) {
        QStringList types;
        for (const QString& type : b.projectTypes)
            types << QStringLiteral(".") + type;
        spec.help =
            QStringLiteral(
                "%1: write and draw over board pages, documents, a camera's picture and the desktop.\n"
                "\n"
                "  FILE            a project (%2), recorded contents (%3) or a PDF file\n"
                "                  to open; when %1 runs already, the running copy opens it\n"
                "  /noAutoUpdate   start without looking for an update\n"
                "  --verbose       show every log line on the terminal, not only warnings and\n"
                "                  errors (so does VISTREL_VERBOSE=1)\n"
                "  --help          show this text\n"
                "  --version       show the version\n"
                "\n"
                "The log of the running copy: %4\n")
                .arg(product, types.join(QStringLiteral(", ")), b.contentsExt, vlog::logFilePath());
    }
    return cli::answer(spec, rest);
}

QString LaunchArgs::unusableArgument() const
{
    if (count != 1 || !updateCheckWanted)
        return {};
    const QFileInfo fi(argumentPath);
    if (!fi.exists())
        return QStringLiteral("no such file: %1").arg(argumentPath);
    if (!fi.isFile() || (!isProject() && !isContents() && pdfPath.isEmpty()))
        return QStringLiteral("not a project, recorded contents or PDF file: %1").arg(argumentPath);
    return {};
}
