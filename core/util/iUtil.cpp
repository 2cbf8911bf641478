#include "core/util/iUtil.h"

#include <QBuffer>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QPixmapCache>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTime>
#include <QUrl>

#include <cmath>

#include "core/records/EventKind.h"

namespace
{

constexpr double kPi = 3.141592653589793;

// Entries as the folder functions see them: files and folders without "." and
// "..", unsorted; hidden and system entries are left out and so stay.
QFileInfoList folderEntries(const QString& path)
{
    return QDir(path).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

bool removeImagesIn(const QString& path, const QStringList& keptFolders = {})
{
    if (!QFileInfo(path).isDir())
        return false;
    bool ok = true;
    for (const QFileInfo& entry : folderEntries(path)) {
        if (entry.isDir() && keptFolders.contains(entry.fileName()))
            continue;
        if (entry.isDir() && !entry.isSymLink()) {
            ok = removeImagesIn(entry.absoluteFilePath());
        } else {
            const QString suffix = entry.suffix();
            if (suffix == QLatin1String("jpg") || suffix == QLatin1String("png"))
                ok = QFile::remove(entry.absoluteFilePath());
        }
        if (!ok)
            break;
    }
    return ok;
}

} // namespace

double iUtil::DegreeToRadian(double degrees)
{
    return degrees / 180.0 * kPi;
}

double iUtil::GetAngle(int x1, int y1, int x2, int y2)
{
    const double d = std::atan2(double(y1 - y2), double(x1 - x2)) * 180.0 / kPi;
    qDebug() << "GetAngle | D1 " << d;
    return d < 90.0 ? d + 270.0 : d - 90.0;
}

QPoint iUtil::GetCenterPoint(int x1, int y1, int x2, int y2)
{
    return QPoint((x1 + x2) / 2, (y1 + y2) / 2);
}

QPoint iUtil::RotatePoint(QPoint point, double angle, QPoint center)
{
    const double a = angle / 180.0 * kPi;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double x = point.x(), y = point.y(), cx = center.x(), cy = center.y();
    const double rx = c * x - s * y - c * cx + s * cy + cx;
    const double ry = s * x + c * y - s * cx - c * cy + cy;
    return QPoint(int(rx), int(ry));
}

QPointF iUtil::RotatePointF(QPointF point, double angle, QPointF center)
{
    const double a = angle / 180.0 * kPi;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double x = float(point.x()), y = float(point.y());
    const double cx = float(center.x()), cy = float(center.y());
    // Stored through volatile floats: the optimiser must not keep the double.
    volatile float rx = float(c * x - s * y - c * cx + s * cy + cx);
    volatile float ry = float(s * x + c * y - s * cx - c * cy + cy);
    return QPointF(rx, ry);
}

void iUtil::GetRotatedBoundRect(int* left, int* top, int* right, int* bottom, double angle)
{
    const QPoint center((*left + *right) / 2, (*top + *bottom) / 2);
    const QPoint corners[4] = {RotatePoint(QPoint(*left, *top), angle, center),
                               RotatePoint(QPoint(*right, *top), angle, center),
                               RotatePoint(QPoint(*left, *bottom), angle, center),
                               RotatePoint(QPoint(*right, *bottom), angle, center)};
    int minX = corners[0].x(), maxX = minX, minY = corners[0].y(), maxY = minY;
    for (const QPoint& p : corners) {
        minX = Min(minX, p.x());
        maxX = Max(maxX, p.x());
        minY = Min(minY, p.y());
        maxY = Max(maxY, p.y());
    }
    *left = minX;
    *top = minY;
    *right = maxX;
    *bottom = maxY;
}

int iUtil::GetEventKind(const QString& name)
{
    return EventKinds::fromName(name);
}

int iUtil::CheckEventKind(int kind)
{
    return EventKinds::check(kind);
}

int iUtil::GetMouseAction(int action)
{
    return action >= 1 && action <= 3 ? action : 0;
}

int iUtil::GetScreenIndexAt(const QPoint& point)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i)->geometry().contains(point))
            return i;
    }
    return 0;
}

QScreen* iUtil::GetScreenAt(const QPoint& point)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(point))
            return screen;
    }
    return nullptr;
}

bool iUtil::RemoveDir(const QString& path, const QString& keptPath)
{
    const QFileInfo folder(path);
    bool ok = folder.isDir() && !folder.isSymLink();
    if (ok) {
        for (const QFileInfo& entry : folderEntries(path)) {
            // A link is removed as a link; what it points to is never touched.
            if (entry.isDir() && !entry.isSymLink())
                ok = RemoveDir(entry.absoluteFilePath(), keptPath);
            else
                ok = QFile::remove(entry.absoluteFilePath());
            if (!ok)
                break;
        }
    }
    QThread::msleep(1);
    if (ok && path != keptPath)
        ok = QDir().rmdir(path);
    return ok;
}

bool iUtil::RemoveImageFiles(const QString& path, const QString& second)
{
    Q_UNUSED(second)
    const bool ok = removeImagesIn(path);
    QThread::msleep(1);
    return ok;
}

bool iUtil::RemoveImageFilesExcept(const QString& path, const QStringList& keptFolders)
{
    return removeImagesIn(path, keptFolders);
}

QStringList iUtil::GetVideoFileList(const QString& folder, const QStringList& nameFilters)
{
    qDebug() << "GetVideoFileList | nameFilters :" << nameFilters;
    QStringList names;
    QDirIterator it(folder, nameFilters, QDir::Files | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        const QString suffix = it.fileInfo().completeSuffix();
        if (suffix == QLatin1String("flv") || suffix == QLatin1String("mp4"))
            names.append(it.fileName());
    }
    return names;
}

bool iUtil::FindFile_Wait(const QString& folder, const QString& fileName, int msec, int count)
{
    qDebug() << "1. FindFile_Wait set : msec" << msec << "cnt" << count;
    bool found = false;
    int i = 0;
    do {
        // Looked up by name, not as a wildcard: recordings may be named "clip [1].mp4".
        const QFileInfo file(QDir(folder).filePath(fileName));
        found = !fileName.contains(QLatin1Char('/')) && file.isFile() && !file.isSymLink();
        qDebug() << "check_file_count : " << i << fileName << folder << "check_file :" << found;
        QThread::msleep(ulong(qMax(0, msec)));
        ++i;
    } while (!found && i < count);
    return found;
}

QString iUtil::MsecToTimeString(int msec)
{
    // Milliseconds without leading zeros: 4 ms gives "…03.4".
    const QTime time = QTime(0, 0).addMSecs(msec);
    return time.toString(QStringLiteral("hh:mm:ss.")) + QString::number(time.msec());
}

QRect iUtil::StringToRect(const QString& text)
{
    QRect rect(0, 0, 0, 0);
    const QStringList parts = text.trimmed().split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (parts.size() == 4) {
        rect.setX(parts.at(0).toInt());
        rect.setY(parts.at(1).toInt());
        rect.setWidth(parts.at(2).toInt());
        rect.setHeight(parts.at(3).toInt());
    }
    return rect;
}

QString iUtil::RectToString(const QRect& rect)
{
    return QStringLiteral("%1/%2/%3/%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString iUtil::FileDialogStart(const QString& path, bool keepName)
{
    // A start folder that does not exist makes the dialog open in the
    // process's working folder with the folder's name as the file name.
    if (!path.isEmpty() && QFileInfo::exists(path))
        return path;
    const QString name = keepName ? QFileInfo(path).fileName() : QString();
    QString folder;
    if (!path.isEmpty()) {
        QDir d(keepName ? QFileInfo(path).absolutePath() : QFileInfo(path).absoluteFilePath());
        while (!d.exists() && !d.isRoot())
            d.setPath(QFileInfo(d.absolutePath()).absolutePath());
        folder = d.exists() ? d.absolutePath() : QString();
    }
    if (folder.isEmpty() || folder == QDir::rootPath()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

bool iUtil::ShowInFolder(const QString& path)
{
    qDebug() << "call iUtil::ShowInFolder | path : " << path;
    // xdg-open starts whatever it finds and ends in the background; without
    // a program for folders it fails there, unseen: ask first.
    const QString xdgMime = QStringLiteral("/usr/bin/xdg-mime");
    if (QFileInfo(xdgMime).isExecutable()) {
        QProcess query;
        query.start(xdgMime,
                    {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")});
        if (query.waitForFinished(3000) && query.exitStatus() == QProcess::NormalExit &&
            query.readAllStandardOutput().trimmed().isEmpty()) {
            qDebug() << "ShowInFolder | no program opens folders";
            return false;
        }
        if (query.state() != QProcess::NotRunning) {
            query.kill();
            query.waitForFinished(500);
        }
    }
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    qDebug() << "ShowInFolder | opened :" << opened;
    return opened;
}

bool iUtil::ShowSelectedFileInExplorer(const QString& folder, const QString& fileName)
{
    qDebug() << "call ShowSelectedFileInExplorer | " << folder << fileName;
    const QString file = QDir::cleanPath(folder + QLatin1Char('/') + fileName);
    // The file manager's ShowItems call selects the file; dbus-send splits its
    // array argument at commas, so they travel percent-encoded.
    const QString dbusSend = QStringLiteral("/usr/bin/dbus-send");
    if (QFileInfo(dbusSend).isExecutable()) {
        const QString uri = QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded())
                                .replace(QLatin1Char(','), QLatin1String("%2C"));
        QProcess call;
        call.start(dbusSend,
                   {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.freedesktop.FileManager1"),
                    QStringLiteral("--type=method_call"), QStringLiteral("/org/freedesktop/FileManager1"),
                    QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                    QStringLiteral("array:string:") + uri, QStringLiteral("string:")});
        if (call.waitForFinished(3000) && call.exitStatus() == QProcess::NormalExit && call.exitCode() == 0)
            return true;
        call.kill();
        call.waitForFinished(500);
    }
    return ShowInFolder(folder);
}

QPixmap iUtil::GetSvgPixmap(const QString& path, QSize renderSize, QPoint origin, QSize imageSize)
{
    // A button without a picture asks with no name: nothing to open.
    if (path.isEmpty())
        return QPixmap();
    // The panels ask for the same few built-in pictures hundreds of times at
    // start; a file on disk may change and is read each time.
    const bool builtIn = path.startsWith(QLatin1Char(':'));
    const QString key = QStringLiteral("svg|%1|%2x%3|%4,%5|%6x%7")
                            .arg(path)
                            .arg(renderSize.width())
                            .arg(renderSize.height())
                            .arg(origin.x())
                            .arg(origin.y())
                            .arg(imageSize.width())
                            .arg(imageSize.height());
    QPixmap cached;
    if (builtIn && QPixmapCache::find(key, &cached))
        return cached;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(renderSize);
    const QImage rendered = reader.read();
    if (rendered.isNull() || imageSize.isEmpty())
        return QPixmap();
    QImage image(imageSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(origin, rendered);
    painter.end();
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (builtIn)
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

namespace
{

const char* const kLanguageCodes[] = {"KOR", "ENU", "JPN", "CHS", "CHT", "DEU", "PTB", "FRA", "ITA",
                                      "IND", "PLK", "RUS", "ROM", "DAN", "ESN", "BGR", "LTH", "CSY",
                                      "FIN", "NON", "SVE", "FAR", "ARA", "VIT", "HEB", "NLD"};

} // namespace

QString iUtil::GetLanguageType(int language)
{
    if (language >= 0 && language < int(sizeof(kLanguageCodes) / sizeof(kLanguageCodes[0])))
        return QString::fromLatin1(kLanguageCodes[language]);
    return QStringLiteral("ENU");
}

QString iUtil::GetLocalLanguageType(int* language)
{
    int number = 1;
    QString code;
    const QLocale locale;
    switch (locale.language()) {
    case QLocale::Arabic:
        number = 22;
        break;
    case QLocale::Bulgarian:
        number = 15;
        break;
    case QLocale::Czech:
        number = 17;
        break;
    case QLocale::Danish:
        number = 13;
        break;
    case QLocale::Dutch:
        number = 25;
        break;
    case QLocale::Finnish:
        number = 18;
        break;
    case QLocale::French:
        number = 7;
        break;
    case QLocale::German:
        number = 5;
        break;
    case QLocale::Hebrew:
        number = 24;
        break;
    case QLocale::Indonesian:
        number = 9;
        break;
    case QLocale::Italian:
        number = 8;
        break;
    case QLocale::Japanese:
        number = 2;
        break;
    case QLocale::Korean:
        number = 0;
        break;
    case QLocale::Lithuanian:
        number = 16;
        break;
    case QLocale::NorwegianBokmal:
        number = 19;
        break;
    case QLocale::Persian:
        number = 21;
        break;
    case QLocale::Polish:
        number = 10;
        break;
    case QLocale::Portuguese:
        number = 6;
        break;
    case QLocale::Romanian:
        number = 12;
        break;
    case QLocale::Russian:
        number = 11;
        break;
    case QLocale::Spanish:
        number = 14;
        break;
    case QLocale::Swedish:
        number = 20;
        break;
    case QLocale::Vietnamese:
        number = 23;
        break;
    case QLocale::Chinese: {
        // Decided by country: the name of mainland Chinese is plain "zh".
        const QLocale::Country country = locale.country();
        if (country == QLocale::China || country == QLocale::Singapore)
            number = 3;
        else if (country == QLocale::Taiwan || country == QLocale::HongKong)
            number = 4;
        else
            number = -1; // other variants: no file of their own
        break;
    }
    default:
        qDebug() << "GetLocalLanguageType | Default Lang | ENU";
        break;
    }
    if (number == -1) {
        number = 1;
        code.clear();
    } else {
        code = GetLanguageType(number);
    }
    if (language)
        *language = number;
    return code;
}

QString iUtil::GetLocaleName(int language)
{
    if (language == 0)
        return QStringLiteral("ko_KR");
    if (language == 2)
        return QStringLiteral("ja_JP");
    return QStringLiteral("en_US");
}

QString iUtil::GetBoardNameFromColor(const QString& colorName)
{
    static const char* const table[][2] = {
        {"white", "WhiteBoard"},   {"maroon", "MaroonBoard"},   {"purple", "PurpleBoard"},
        {"navy", "NavyBoard"},     {"blue", "BlueBoard"},       {"cyan", "CyanBoard"},
        {"lime", "LimeBoard"},     {"green", "GreenBoard"},     {"olive", "OliveBoard"},
        {"teal", "TealBoard"},     {"magenta", "MagentaBoard"}, {"red", "RedBoard"},
        {"orange", "OrangeBoard"}, {"yellow", "YellowBoard"},   {"silver", "SilverBoard"},
        {"gray", "GrayBoard"},     {"black", "DarkblackBoard"}, {"chalkboard color", "ChalkBoard"},
    };
    for (const auto& entry : table) {
        if (colorName == QLatin1String(entry[0]))
            return QString::fromLatin1(entry[1]);
    }
    return QStringLiteral("WhiteBoard");
}
