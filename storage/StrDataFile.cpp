#include "storage/StrDataFile.h"

#include "storage/SafeNames.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace strdata
{

QString entryFileName(const QString& entry)
{
    const int cut = qMax(entry.lastIndexOf(QLatin1Char('/')), entry.lastIndexOf(QLatin1Char('\\')));
    return entry.mid(cut + 1);
}

bool save(const QString& folder, const QStringList& entries, const ProgressFn& progress)
{
    QFile file(folder + QStringLiteral("/StrData.dat"));
    // Binary mode with explicit CR LF: the line ends stay as the format has them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "string data not written:" << file.fileName() << file.errorString();
        return false;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    for (int k = 0; k < entries.size(); ++k) {
        const QString name = entryFileName(entries[k]);
        out << name << "\r\n";
        // A source that is gone leaves its entry empty; one that is there
        // and cannot be copied fails the save.
        const QString to = folder + QLatin1Char('/') + name;
        if (safenames::isPlainFileName(name) && !QFileInfo::exists(to) && !QFile::copy(entries[k], to) &&
            QFileInfo::exists(entries[k])) {
            qWarning() << "string data source not copied:" << entries[k];
            return false;
        }
        if (progress)
            progress(k, entries.size());
    }
    out.flush();
    file.close();
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

QStringList load(const QString& folder)
{
    QStringList list;
    QFile file(folder + QStringLiteral("/StrData.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString name = entryFileName(line);
        if (safenames::isPlainFileName(name)) {
            list.append(folder + QLatin1Char('/') + name);
        } else {
            if (!line.isEmpty())
                qWarning() << "string data: line names no file, kept empty:" << line;
            list.append(QString());
        }
    }
    return list;
}

} // namespace strdata
