#include "eventconv/EventConverter.h"

#include "eventconv/NewEventWriter.h"
#include "eventconv/NoteFolderReader.h"
#include "eventconv/ObjectConverter.h"

#include <QDebug>
#include <QDir>
#include <QThread>

namespace eventconv
{

QString defaultNoteFolder()
{
    const QString base = QStringLiteral("%1%2").arg(QDir::tempPath(), QStringLiteral("/Quenda5/"));
    return QStringLiteral("%1/%2").arg(base, QStringLiteral("20181227_153335"));
}

int EventConverter::run(const QString& folder)
{
    m_tables.clear();
    QThread::msleep(100);

    NoteFolderReader reader(m_tables);
    reader.readNotes(folder);
    reader.readNoteEvents(folder);
    ObjectConverter(m_tables).convertNotes();
    sortObjectLists(m_tables);
    qDebug() << "#2 finished~";

    QString error;
    const bool written = writeNewEvent(m_tables, folder, &error);
    if (!written)
        qWarning().noquote() << "eventconv:" << error;

    m_tables.clear();
    return written ? 0 : 1;
}

} // namespace eventconv
