#include "documents/office/DocConverter.h"

#include "documents/PdfLibraryBinding.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>

namespace
{

// Pages as the program's own PDF renderer reads them.
int processPageCount(const QString& pdf)
{
    return rendererPageCount(PdfLibraryBinding::process().renderer(), pdf);
}

} // namespace

DocConverter::DocConverter()
{
    m_office.setPageCounter(processPageCount);
}
DocConverter::~DocConverter() = default;

QString DocConverter::FormatElapsed(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("HH:mm:ss.z"));
}

bool DocConverter::installedCheck(const char* logName)
{
    QElapsedTimer t;
    t.start();
    const bool ok = m_office.isInstalled();
    qDebug().noquote() << QStringLiteral("%1 | TIME | %2 | %3")
                              .arg(QLatin1String(logName), FormatElapsed(t.elapsed()))
                              .arg(ok ? 1 : 0);
    return ok;
}

// One program converts every kind here.
bool DocConverter::IsMSWordInstalled()
{
    return installedCheck("IsMSWordInstalled");
}
bool DocConverter::IsMSPowerPointInstalled()
{
    return installedCheck("IsMSPowerPointInstalled");
}
bool DocConverter::IsMSExcelInstalled()
{
    return installedCheck("IsMSExcelInstalled");
}
bool DocConverter::IsHWPInstalled()
{
    return installedCheck("IsHWPInstalled");
}

void DocConverter::InitCls()
{
    QStringList patterns;
    if (IsMSWordInstalled())
        patterns << QStringLiteral("*.doc *.docx");
    if (IsMSPowerPointInstalled())
        patterns << QStringLiteral("*.ppt *.pptx");
    if (IsMSExcelInstalled())
        patterns << QStringLiteral("*.xls *.xlsx");
    if (IsHWPInstalled())
        patterns << QStringLiteral("*.hwp");
    m_file_filter.clear();
    if (!patterns.isEmpty()) {
        m_file_filter = patterns.join(QLatin1Char(' ')).trimmed();
        qDebug() << "InitCls | m_file_filter : " << m_file_filter;
    }
}

void DocConverter::AddRegistryHwpFilePathChecker(const QString& programFolder)
{
    Q_UNUSED(programFolder);
    qDebug() << "===== call AddRegistryHwpFilePathChecker() =====";
    // Word processor files go through the office suite's converter like the other kinds, which
    // opens any path it is given, so there is no path checker to register.
    qDebug() << "AddRegistryHwpFilePathChecker | word processor files convert through the office suite; "
                "no path checker needed";
}

int DocConverter::open(const QString& path, const char* missingLog, const char* title, const char* text)
{
    m_convertedPdf.clear();
    if (!QFileInfo::exists(path)) {
        qDebug().noquote() << QLatin1String(missingLog) + path;
        return 0;
    }
    if (!m_office.isInstalled()) {
        if (title && notify)
            notify(QLatin1String(title), QLatin1String(text));
        return 0;
    }
    m_work = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vistrel-convert-XXXXXX"));
    if (!m_work->isValid())
        return 0;
    const office::Result r = m_office.toPdf(path, m_work->path());
    if (!r.ok) {
        qWarning() << "office conversion failed |" << path << "|" << r.error;
        return 0;
    }
    m_convertedPdf = r.pdfPath;
    qDebug() << "PageCount : " << r.pageCount;
    return r.pageCount;
}

QString DocConverter::FreePdfName(const QString& folder, const QString& base)
{
    QString name = QStringLiteral("%1/%2.pdf").arg(folder, base);
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1/%2 (%3).pdf").arg(folder, base).arg(n);
    return name;
}

QString DocConverter::save(const QString& path, const QString& outFolder, const QString& base,
                           const char* doneLog)
{
    if (m_convertedPdf.isEmpty())
        return QString();
    QString target = FreePdfName(QDir::fromNativeSeparators(outFolder), base);
    bool ok = QFile::copy(m_convertedPdf, target);
    // A folder that takes no PDF (read-only, full) leaves it in the spare folder.
    if (!ok && !m_spareFolder.isEmpty()) {
        qWarning() << "office conversion | the PDF could not be written beside" << path << "as" << target
                   << ", it goes into" << m_spareFolder;
        QDir().mkpath(m_spareFolder);
        target = FreePdfName(QDir::fromNativeSeparators(m_spareFolder), base);
        ok = QFile::copy(m_convertedPdf, target);
    }
    m_work.reset();
    m_convertedPdf.clear();
    if (!ok) {
        qWarning() << "office conversion | the PDF could not be written as" << target;
        return QString();
    }
    qDebug() << doneLog;
    return target;
}

int DocConverter::ConvertWordToPDF(const QString& path)
{
    qDebug() << "running...word app with hide";
    return open(path, "ConvertWordToPDF | ERROR | File Not Found | ", "Convert Word To PDF",
                "ERROR - MS-Word Program Not Installed");
}

int DocConverter::ConvertPowerPointToPDF(const QString& path)
{
    qDebug() << "running...powerpoint app with hide";
    return open(path, "ConvertPowerPointToPDF | ERROR | File Not Found | ", nullptr, nullptr);
}

int DocConverter::ConvertExcelToPDF(const QString& path)
{
    qDebug() << "running...excel app with hide";
    return open(path, "ConvertExcelToPDF | ERROR | File Not Found | ", "Convert Excel To PDF",
                "ERROR - MS-Excel Program Not Installed");
}

int DocConverter::ConvertHWPToPDF(const QString& path)
{
    return open(path, "ConverHWPToPDF | ERROR | File Not Found | ", nullptr, nullptr);
}

QString DocConverter::SaveAsWordToPDF(const QString& path, const QString& outFolder)
{
    return save(path, outFolder, QFileInfo(path).completeBaseName(), "ConvertWordToPDF | DONE");
}

QString DocConverter::SaveAsPowerPointToPDF(const QString& path, const QString& outFolder)
{
    return save(path, outFolder, QFileInfo(path).completeBaseName(), "ConvertPowerPointToPDF | DONE");
}

QString DocConverter::SaveAsExcelToPDF(const QString& path, const QString& outFolder)
{
    return save(path, outFolder, QFileInfo(path).completeBaseName(), "ConvertExcelToPDF | DONE");
}

QString DocConverter::SaveAsHWPToPDF(const QString& path, const QString& outFolder)
{
    qDebug() << "SaveASHWPToPDF :" << outFolder;
    return save(path, outFolder, QFileInfo(path).baseName(), "ConvertHWPToPDF | DONE");
}
