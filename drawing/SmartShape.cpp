#include "drawing/SmartShape.h"

#include "core/install/InstallLayout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QDir>
#include <QLibrary>
#include <QMutex>

namespace
{

using Recognizer = SmartShape::Result (*)(const QVector<QPoint>&);

// The recognition module, loaded with the first stroke to recognise and kept
// for the run; nullptr when it cannot be loaded.
Recognizer recognizer()
{
    static QMutex mutex;
    static Recognizer entry = nullptr;
    static bool tried = false;
    QMutexLocker lock(&mutex);
    if (!tried) {
        tried = true;
        // A tool without an application object finds its folder all the same.
        const QString programDir = QCoreApplication::instance()
                                       ? QString()
                                       : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QLibrary library(
            QDir(installlayout::libraryFolder(programDir)).absoluteFilePath(SmartShape::moduleFile()));
        if (library.load())
            entry = reinterpret_cast<Recognizer>(library.resolve("vistrel_recognize_shape"));
        if (!entry)
            qWarning().noquote() << "SmartShape | no shape recognition, strokes stay as drawn:"
                                 << library.errorString();
    }
    return entry;
}

} // namespace

QString SmartShape::moduleFile()
{
    return QStringLiteral("libvistrel_shape_recognition.so");
}

SmartShape::Result SmartShape::Recognize(const QVector<QPoint>& path)
{
    if (path.isEmpty())
        return Result();
    const Recognizer recognize = recognizer();
    return recognize ? recognize(path) : Result();
}
