// The pictures the program shows: every resource path the sources name is in
// the resource lists, every button table points at pictures that exist, and
// every picture is drawn (not blank, not a word standing in for a picture).

#include "mainwindow/buttons/ButtonData.h"
#include "toolbar/BarButtonTable.h"
#include "toolbar/docked/DockedButtonTable.h"
#include "windowmode/bar/WindowModeBarTable.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace
{

const QString kSource = QStringLiteral(VISTREL_SOURCE_DIR);

// One picture of a resource list: ":/Group/Name" and the file behind it.
struct Entry {
    QString path;
    QString file;
    QString list;
};

bool skippedFolder(const QString& relative)
{
    static const QRegularExpression skip(QStringLiteral("^(tests|fuzz|bench|build[^/]*|\\.git)(/|$)"));
    return skip.match(relative).hasMatch();
}

QStringList projectFiles(const QStringList& patterns)
{
    QStringList out;
    QDirIterator it(kSource, patterns, QDir::Files, QDirIterator::Subdirectories);
    const QDir root(kSource);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!skippedFolder(root.relativeFilePath(path)))
            out << path;
    }
    out.sort();
    return out;
}

QVector<Entry> resourceEntries()
{
    QVector<Entry> out;
    for (const QString& list : projectFiles({QStringLiteral("*.qrc")})) {
        QFile f(list);
        QDomDocument doc;
        if (!f.open(QIODevice::ReadOnly) || !doc.setContent(&f))
            qFatal("unreadable resource list %s", qPrintable(list));
        const QDomNodeList groups = doc.elementsByTagName(QStringLiteral("qresource"));
        for (int g = 0; g < groups.size(); ++g) {
            const QDomElement group = groups.at(g).toElement();
            QString prefix = group.attribute(QStringLiteral("prefix"), QStringLiteral("/"));
            if (!prefix.endsWith(QLatin1Char('/')))
                prefix += QLatin1Char('/');
            for (QDomElement e = group.firstChildElement(QStringLiteral("file")); !e.isNull();
                 e = e.nextSiblingElement(QStringLiteral("file"))) {
                const QString name = e.attribute(QStringLiteral("alias"), e.text());
                out.append(
                    {QLatin1Char(':') + prefix + name, QFileInfo(list).dir().filePath(e.text()), list});
            }
        }
    }
    return out;
}

// The resource paths a source file names: string literals starting with ":/"
// and style-sheet urls. A literal continued by "+" or holding "%1" is a prefix.
struct Reference {
    QString path;
    bool prefix;
    QString where;
};

QVector<Reference> sourceReferences()
{
    static const QRegularExpression literal(QStringLiteral("\"(:/[A-Za-z0-9_./%-]*)\"(\\s*\\)?\\s*\\+)?"));
    static const QRegularExpression url(QStringLiteral("url\\((:/[A-Za-z0-9_./%-]*)\\)"));
    QVector<Reference> out;
    const QDir root(kSource);
    for (const QString& file : projectFiles({"*.cpp", "*.h", "*.ui", "*.qml"})) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        int lineNo = 0;
        while (!f.atEnd()) {
            static const QRegularExpression comment(QStringLiteral("\\s//\\s.*$"));
            const QString line = QString::fromUtf8(f.readLine()).remove(comment);
            ++lineNo;
            const QString trimmed = line.trimmed();
            if (trimmed.startsWith(QLatin1String("//")) || trimmed.startsWith(QLatin1Char('*')))
                continue;
            const QString where = root.relativeFilePath(file) + QLatin1Char(':') + QString::number(lineNo);
            for (const QRegularExpression* re : {&literal, &url}) {
                for (auto it = re->globalMatch(line); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    const QString path = m.captured(1);
                    const bool prefix = path.contains(QLatin1Char('%')) || path.endsWith(QLatin1Char('/')) ||
                                        (re == &literal && !m.captured(2).isEmpty());
                    out.append({path.left(prefix ? path.indexOf(QLatin1Char('%')) : -1), prefix, where});
                }
            }
        }
    }
    return out;
}

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool isPicture(const QString& file)
{
    static const QSet<QString> kinds = {"svg", "png", "gif", "jpg"};
    return kinds.contains(QFileInfo(file).suffix().toLower());
}

// A picture is drawn when something is visible and not all of it is one flat
// colour (a blank or a filled box stands in for no picture).
QString drawnProblem(const QString& path)
{
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        size = QSize(64, 64);
    reader.setScaledSize(size);
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return QStringLiteral("does not decode");
    int visible = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) > 16)
                ++visible;
            if (colours.size() < 2)
                colours.insert(row[x]);
        }
    }
    if (visible * 100 < image.width() * image.height())
        return QStringLiteral("is blank");
    if (colours.size() < 2)
        return QStringLiteral("is one flat colour");
    return QString();
}

// Words drawn as text in place of a picture; the edition's name in its logo
// and a file kind's mark are the only words a picture carries.
QString wordProblem(const QString& svgFile)
{
    QFile f(svgFile);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    static const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)<"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QSet<QString> allowed = {QStringLiteral("Vistrel"), QStringLiteral("PDF")};
    const QString svg = QString::fromUtf8(f.readAll());
    for (auto it = text.globalMatch(svg); it.hasNext();) {
        for (auto w = word.globalMatch(it.next().captured(1)); w.hasNext();) {
            const QString found = w.next().captured(0);
            if (!allowed.contains(found))
                return QStringLiteral("shows the word \"%1\"").arg(found);
        }
    }
    return QString();
}

// Lists every problem (QVERIFY2 would cut the message) and fails on any.
bool report(const QStringList& problems)
{
    for (const QString& p : problems)
        qWarning().noquote() << p;
    return problems.isEmpty();
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

    QVector<Entry> m_entries;
    QStringList m_paths;

    bool hasPrefix(const QString& prefix) const
    {
        return std::any_of(m_paths.begin(), m_paths.end(),
                           [&prefix](const QString& p) { return p.startsWith(prefix); });
    }

private slots:
    void initTestCase()
    {
        m_entries = resourceEntries();
        for (const Entry& e : m_entries)
            m_paths << e.path;
        QVERIFY(m_entries.size() > 100);
    }

    // Two lists giving one path with different pictures: which one shows
    // depends on which list was loaded first.
    void aPathGivenTwiceIsOnePicture()
    {
        QHash<QString, Entry> seen;
        QStringList differ;
        for (const Entry& e : m_entries) {
            if (seen.contains(e.path) && contents(seen.value(e.path).file) != contents(e.file))
                differ << e.path + QStringLiteral(" (") + seen.value(e.path).list + QStringLiteral(", ") +
                              e.list + QLatin1Char(')');
            seen.insert(e.path, e);
        }
        QVERIFY2(report(differ), "see the list above");
    }

    void everyNamedPathIsBuiltIn()
    {
        const QVector<Reference> refs = sourceReferences();
        QVERIFY(refs.size() > 100);
        // Bases the code completes with a state before it loads them.
        const QHash<QString, QStringList> completed = {
            {QStringLiteral(":/Env/mike"), {QStringLiteral("_on"), QStringLiteral("_off")}},
            {QStringLiteral(":/Env/pcsound"), {QStringLiteral("_on"), QStringLiteral("_off")}},
            {QStringLiteral(":/Env/camera"), {QStringLiteral("_on"), QStringLiteral("_off")}},
            {QStringLiteral(":/Env/auto"), {QStringLiteral("_on"), QStringLiteral("_off")}}};
        auto exists = [&completed](const QString& path) {
            const QStringList endings = completed.value(path, {QString()});
            return std::all_of(endings.begin(), endings.end(),
                               [&path](const QString& end) { return QFile::exists(path + end); });
        };
        QStringList missing;
        for (const Reference& r : refs) {
            const bool found = r.prefix ? hasPrefix(r.path) : exists(r.path);
            if (!found)
                missing << r.where + QStringLiteral(": ") + r.path;
        }
        QVERIFY2(report(missing), "see the list above");
    }

    // The bars find their pictures by table row: normal, hover and pressed.
    void everyButtonTableRowHasItsPictures()
    {
        const BarButtons::TextLookup text = [](const QString&, int) { return QString(); };
        struct Table {
            const char* name;
            ButtonTable rows;
        } tables[] = {{"main window", {}},
                      {"floating bar", {}},
                      {"docked bar", {}},
                      {"page bar", {}},
                      {"window-mode bar", {}}};
        ButtonSkins::fillMainTable(tables[0].rows, text);
        BarButtons::FillFloatingTable(tables[1].rows, text);
        BarButtons::FillDockedTable(tables[2].rows, text);
        BarButtons::FillPageBarTable(tables[3].rows, QVector<QString>());
        WindowModeBarTable::Fill(tables[4].rows, text);
        QStringList missing;
        for (const Table& t : tables) {
            QVERIFY(!t.rows.isEmpty());
            for (const ButtonData& row : t.rows) {
                for (const QString& image : {row.imageNormal, row.imageHover, row.imagePressed}) {
                    const QString path = QStringLiteral(":/%1/%2").arg(row.folder, image);
                    if (!QFile::exists(path))
                        missing << QStringLiteral("%1, %2: %3").arg(QLatin1String(t.name), row.name, path);
                }
            }
        }
        QVERIFY2(report(missing), "see the list above");
    }

    void everyPictureIsDrawn()
    {
        QStringList problems;
        for (const Entry& e : m_entries) {
            if (!isPicture(e.file))
                continue;
            const QFileInfo file(e.file);
            QString problem = drawnProblem(e.path);
            if (problem.isEmpty() && file.suffix() == QLatin1String("svg"))
                problem = wordProblem(e.file);
            // Raster pictures are rendered from a drawing kept beside them;
            // an animation is the one kind drawn frame by frame.
            if (problem.isEmpty() && file.suffix() != QLatin1String("svg") &&
                file.suffix() != QLatin1String("gif") &&
                !QFileInfo::exists(file.dir().filePath(file.completeBaseName() + QStringLiteral(".svg"))))
                problem = QStringLiteral("is a raster picture without its drawing");
            if (!problem.isEmpty())
                problems << e.path + QStringLiteral(" (") + QDir(kSource).relativeFilePath(e.file) +
                                QStringLiteral(") ") + problem;
        }
        QVERIFY2(report(problems), "see the list above");
    }

    // The zoom popup's level pictures stand side by side, button against
    // button: each label keeps clear of its picture's sides, so that
    // "100%" and "200%" read as two labels.
    void zoomLevelsKeepClearOfTheirNeighbours()
    {
        for (const char* level : {"Zoom100", "Zoom200", "Zoom300", "Zoom400"}) {
            const QString path = QStringLiteral(":/Zoom/%1%2").arg(QLatin1String(level)).arg(1);
            QImageReader reader(path);
            reader.setScaledSize(QSize(400, 400));
            const QImage drawn = reader.read().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!drawn.isNull(), qPrintable(path));
            const QRgb plate = drawn.pixel(200, 40);
            int left = drawn.width(), right = -1;
            // Inside the plate's own rim.
            for (int y = 150; y < 300; ++y)
                for (int x = 30; x < drawn.width() - 30; ++x) {
                    const QRgb c = drawn.pixel(x, y);
                    if (qAbs(qGray(c) - qGray(plate)) > 60) {
                        left = qMin(left, x);
                        right = qMax(right, x);
                    }
                }
            QVERIFY2(right > left, qPrintable(path));
            // Six of the forty units on each side, at the least.
            QVERIFY2(
                left >= 60 && right <= 340,
                qPrintable(QStringLiteral("%1: label from %2 to %3 of 400").arg(path).arg(left).arg(right)));
        }
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
