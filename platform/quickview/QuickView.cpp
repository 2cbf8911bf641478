#include "platform/quickview/QuickView.h"

#include "core/install/InstallLayout.h"

#include <QDebug>
#include <QDir>
#include <QLibrary>
#include <QMutex>

namespace quickview
{

QString moduleFile()
{
    return QStringLiteral("libvistrel_quickview.so");
}

const Api* api(QString* why)
{
    static QMutex mutex;
    static const Api* table = nullptr;
    static QString failure;
    static bool tried = false;
    QMutexLocker lock(&mutex);
    if (!tried) {
        tried = true;
        QLibrary library(QDir(installlayout::libraryFolder()).absoluteFilePath(moduleFile()));
        using Entry = const Api* (*)();
        if (!library.load())
            failure = library.errorString();
        else if (const auto entry = reinterpret_cast<Entry>(library.resolve("vistrel_quickview_api")))
            table = entry();
        else
            failure = QStringLiteral("no vistrel_quickview_api in ") + library.fileName();
        if (!table)
            qWarning().noquote() << "quickview | Qt Quick pages unavailable:" << failure;
    }
    if (!table && why)
        *why = failure;
    return table;
}

} // namespace quickview
