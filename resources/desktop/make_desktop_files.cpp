// Writes what a Linux desktop needs to know of this edition: its menu entry,
// its AppStream description, the MIME types of its project and contents
// files, and its icon in the sizes of the hicolor theme. Everything is taken
// from the brand table, so each edition installs its own names.
//   make_desktop_files <logo.svg> <out folder>   (out: share/)

#include "core/brand/Brand.h"
#include "core/settings/ConfigDefaults.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace
{

struct Edition {
    QString product; // "Vistrel"
    QString id;      // "vistrel": icon and MIME names
    QString appId;   // reverse-DNS id of the desktop entry and AppStream data
    QStringList projectGlobs;
    QStringList contentsGlobs;
    QString projectType() const { return QStringLiteral("application/x-%1-project").arg(id); }
    QString contentsType() const { return QStringLiteral("application/x-%1-contents").arg(id); }
};

Edition edition()
{
    const brand::BrandInfo& b = brand::current();
    Edition e;
    e.product = b.windowTitle.trimmed();
    e.id = e.product.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    // Under the reserved "example" domain, as the program's other addresses
    // are, until a maker's own domain takes its place.
    QString word = e.product;
    word.remove(QLatin1Char(' '));
    e.appId = QStringLiteral("example.%1.%2").arg(word.toLower(), word);
    for (const QString& t : b.projectTypes)
        e.projectGlobs << QStringLiteral("*.") + t;
    for (const QString& t : b.contentsTypes)
        e.contentsGlobs << QStringLiteral("*.") + t;
    return e;
}

bool write(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.toUtf8());
    return f.flush();
}

QString desktopEntry(const Edition& e)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "GenericName=Whiteboard\n"
                          "Comment=Write and draw over board pages, documents, a camera's picture and the "
                          "desktop, and record the lesson\n"
                          "Exec=Vistrel %f\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "Categories=Education;\n"
                          "Keywords=whiteboard;board;pen;annotate;draw;record;lesson;\n"
                          "MimeType=%3;%4;application/pdf;\n"
                          "StartupWMClass=Vistrel\n")
        .arg(e.product, e.id, e.projectType(), e.contentsType());
}

QString mimeTypes(const Edition& e)
{
    auto type = [](const QString& name, const QString& comment, const QStringList& globs) {
        QString t = QStringLiteral("  <mime-type type=\"%1\">\n"
                                   "    <comment>%2</comment>\n"
                                   "    <sub-class-of type=\"application/x-7z-compressed\"/>\n"
                                   "    <generic-icon name=\"x-office-document\"/>\n")
                        .arg(name, comment);
        // A high weight: the glob decides, not the 7-Zip signature inside.
        for (const QString& g : globs)
            t += QStringLiteral("    <glob pattern=\"%1\" weight=\"80\"/>\n").arg(g);
        return t + QStringLiteral("  </mime-type>\n");
    };
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n") +
           type(e.projectType(), QStringLiteral("%1 project").arg(e.product), e.projectGlobs) +
           type(e.contentsType(), QStringLiteral("%1 recorded contents").arg(e.product), e.contentsGlobs) +
           QStringLiteral("</mime-info>\n");
}

QString metainfo(const Edition& e)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<component type=\"desktop-application\">\n"
               "  <id>%1</id>\n"
               "  <metadata_license>CC0-1.0</metadata_license>\n"
               "  <project_license>AGPL-3.0-or-later</project_license>\n"
               "  <name>%2</name>\n"
               "  <summary>Write and draw over what you show, and record it</summary>\n"
               "  <description>\n"
               "    <p>%2 lets teachers and presenters write and draw with the mouse, a pen tablet or a "
               "touch screen over board pages, imported PDF, image and office pages, a document camera's "
               "live picture and the desktop itself.</p>\n"
               "    <p>It records the screen or the camera with microphone and computer sound, packs "
               "recordings with their pages, and exports pages as PDF or pictures.</p>\n"
               "  </description>\n"
               "  <launchable type=\"desktop-id\">%1.desktop</launchable>\n"
               "  <provides>\n"
               "    <binary>Vistrel</binary>\n"
               "    <mediatype>%3</mediatype>\n"
               "  </provides>\n"
               "  <categories>\n"
               "    <category>Education</category>\n"
               "  </categories>\n"
               "  <content_rating type=\"oars-1.1\"/>\n"
               "  <releases>\n"
               "    <release version=\"%4\" date=\"%5\"/>\n"
               "  </releases>\n"
               "</component>\n")
        .arg(e.appId, e.product, e.projectType(), QString::fromLatin1(kConfigProgramVersion),
             QString::fromLatin1(kConfigReleaseDate));
}

bool icons(const Edition& e, const QString& svgPath, const QString& share)
{
    QSvgRenderer svg(svgPath);
    if (!svg.isValid())
        return false;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        svg.render(&p);
        p.end();
        const QString dir = QStringLiteral("%1/icons/hicolor/%2x%2/apps").arg(share).arg(size);
        QDir().mkpath(dir);
        if (!image.save(QStringLiteral("%1/%2.png").arg(dir, e.id)))
            return false;
    }
    const QString scalable = share + QStringLiteral("/icons/hicolor/scalable/apps");
    QDir().mkpath(scalable);
    const QString target = QStringLiteral("%1/%2.svg").arg(scalable, e.id);
    QFile::remove(target);
    return QFile::copy(svgPath, target);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: make_desktop_files <logo.svg> <out folder>\n", stderr);
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString share = QString::fromLocal8Bit(argv[2]);
    const Edition e = edition();
    const bool ok =
        write(QStringLiteral("%1/applications/%2.desktop").arg(share, e.appId), desktopEntry(e)) &&
        write(QStringLiteral("%1/mime/packages/%2.xml").arg(share, e.id), mimeTypes(e)) &&
        write(QStringLiteral("%1/metainfo/%2.metainfo.xml").arg(share, e.appId), metainfo(e)) &&
        icons(e, svg, share);
    if (!ok)
        std::fputs("make_desktop_files: could not write the desktop files\n", stderr);
    return ok ? 0 : 1;
}
