#include "storage/NoteListFile.h"

#include "storage/SafeNames.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <sys/stat.h>

namespace notelist
{

namespace
{

QString folderWithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A fresh copy of a source in the work folder: a file of the same name left
// by an earlier project must not stand in for this project's source.
bool copyReplacing(const QString& from, const QString& to)
{
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath() && QFileInfo::exists(to))
        return true;
    if (QFileInfo(to).isSymLink() || QFileInfo::exists(to))
        QFile::remove(to);
    return QFile::copy(from, to);
}

// The copy an autosave linked over from its previous write is kept while the
// source has neither changed size nor been written since; a lone file of the
// same name (left by another project) is always replaced.
bool copyIsCurrent(const QString& from, const QString& to)
{
    struct stat src {}, dst {};
    if (::lstat(QFile::encodeName(to).constData(), &dst) != 0 || !S_ISREG(dst.st_mode) || dst.st_nlink < 2)
        return false;
    if (::stat(QFile::encodeName(from).constData(), &src) != 0 || !S_ISREG(src.st_mode))
        return false;
    return dst.st_size == src.st_size && dst.st_mtime >= src.st_mtime;
}

QString sourceKey(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

// The entry a note's source is saved under: its name, or, when a different
// source of that name is already in the folder, the name with a number.
// Empty when the name is no file name.
QString entryFor(const NoteInfo& n, const QHash<QString, QString>& sourceOf)
{
    if (!safenames::isPlainFileName(n.name))
        return QString();
    const QString key = sourceKey(n.path);
    const QFileInfo fi(n.name);
    const QString stem = fi.completeBaseName();
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    QString entry = n.name;
    for (int k = 2; sourceOf.contains(entry) && sourceOf.value(entry) != key; ++k)
        entry = QStringLiteral("%1_%2%3").arg(stem).arg(k).arg(suffix);
    return entry;
}

int toInt(const QStringRef& v)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : 0;
}

} // namespace

bool isPlainBoard(const QString& name)
{
    return name == QLatin1String("WhiteBoard") || name == QLatin1String("BlackBoard") ||
           name == QLatin1String("ChalkBoard");
}

bool save(const QString& folder, const QVector<NoteInfo>& notes, int currentIndex, const ProgressFn& progress)
{
    QFile file(folder + QStringLiteral("/Notes.xml"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qWarning() << "note list not written:" << file.fileName() << file.errorString();
        return false;
    }
    QXmlStreamWriter w(&file);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("listwidget"));
    w.writeAttribute(QStringLiteral("LastNoteIndex"), QString::number(currentIndex));
    bool copied = true;
    QHash<QString, QString> sourceOf; // entry name -> the source copied under it
    for (int i = 0; i < notes.size(); ++i) {
        const NoteInfo& n = notes[i];
        QString entry = n.name;
        if (n.type == ntPicture || n.type == ntPdf) {
            entry = entryFor(n, sourceOf);
            if (entry.isEmpty()) {
                qWarning() << "note source not copied, name is not a file name:" << n.name;
                copied = false;
                entry = n.name;
            } else if (!sourceOf.contains(entry)) {
                sourceOf.insert(entry, sourceKey(n.path));
                const QString to = folder + QLatin1Char('/') + entry;
                if (!copyIsCurrent(n.path, to) && !copyReplacing(n.path, to)) {
                    qWarning() << "note source not copied:" << n.path << "->" << entry;
                    copied = false;
                }
            }
        }
        w.writeEmptyElement(QStringLiteral("NoteInfo"));
        w.writeAttribute(QStringLiteral("Type"), QString::number(n.type));
        w.writeAttribute(QStringLiteral("Name"), entry);
        w.writeAttribute(QStringLiteral("Create"), n.create_data);
        w.writeAttribute(QStringLiteral("Path"), n.path);
        w.writeAttribute(QStringLiteral("Page"), QString::number(n.page));
        w.writeAttribute(QStringLiteral("NoteWidth"), QString::number(n.width));
        w.writeAttribute(QStringLiteral("NoteHeight"), QString::number(n.height));
        w.writeAttribute(QStringLiteral("PageOption"), QString::number(n.page_option));
        w.writeAttribute(QStringLiteral("Invert"), n.isInvert ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("PageBatch"), QString::number(n.page_batch));
        if (progress)
            progress(i, notes.size());
    }
    w.writeEndElement();
    w.writeEndDocument();
    file.close();
    return copied && !w.hasError() && file.error() == QFile::NoError;
}

namespace
{

// A note of the list from its element's attributes; false when the element
// is no note (the list's own element).
bool noteFrom(const QXmlStreamAttributes& attrs, const QString& folder, const QString& work,
              const QString& paper, int position, Loaded& out, NoteInfo& n)
{
    for (const QXmlStreamAttribute& at : attrs) {
        const QStringRef k = at.name();
        const QStringRef v = at.value();
        if (k == QLatin1String("LastNoteIndex"))
            out.lastNoteIndex = toInt(v);
        else if (k == QLatin1String("Type"))
            n.type = toInt(v);
        else if (k == QLatin1String("Page"))
            n.page = toInt(v);
        else if (k == QLatin1String("NoteWidth"))
            n.width = toInt(v);
        else if (k == QLatin1String("NoteHeight"))
            n.height = toInt(v);
        else if (k == QLatin1String("PageOption"))
            n.page_option = toInt(v);
        else if (k == QLatin1String("PageBatch"))
            n.page_batch = toInt(v);
        else if (k == QLatin1String("Name"))
            n.name = v.toString();
        else if (k == QLatin1String("Create"))
            n.create_data = v.toString();
        else if (k == QLatin1String("Path"))
            n.path = v.toString();
        else if (k == QLatin1String("Invert"))
            n.isInvert = n.isInvertOnImport = (v == QLatin1String("1")) ? 1 : 0;
    }
    if (attrs.size() <= 2)
        return false;

    // The creation stamp names the page image in the work folder.
    const QString key = safenames::toPlainFileName(n.create_data, QStringLiteral("note_%1").arg(position));
    if (key != n.create_data) {
        qWarning() << "note key is not a file name, renamed:" << n.create_data << "->" << key;
        n.create_data = key;
    }

    if (n.type == ntBoard) {
        if (isPlainBoard(n.name))
            n.path = n.name;
        else if (safenames::isPlainFileName(n.name))
            n.path = paper + n.name + QStringLiteral(".pdf");
        else
            n.path.clear();
        qDebug() << QStringLiteral("type=%1, note_data.path=%2").arg(n.type).arg(n.path);
    } else if (n.type == ntPicture || n.type == ntPdf) {
        QDir().mkpath(work);
        if (safenames::isPlainFileName(n.name)) {
            const QString copy = work + n.name;
            if (!copyReplacing(folder + QLatin1Char('/') + n.name, copy))
                qWarning() << "note source not copied:" << n.name;
            n.path = copy;
        } else {
            qWarning() << "note source skipped, name is not a file name:" << n.name;
            n.path.clear();
        }
    }
    n.curr_image_path = work + n.create_data + QStringLiteral(".jpg");
    return true;
}

// Whole note elements anywhere in a broken list whose keys were not read
// before the fault: a damaged stretch in the middle leaves the later ones.
void salvage(const QByteArray& text, const QString& folder, const QString& work, const QString& paper,
             Loaded& out)
{
    QSet<QString> known;
    for (const NoteInfo& n : qAsConst(out.notes))
        known.insert(n.create_data);
    const QByteArray open("<NoteInfo ");
    for (int at = text.indexOf(open); at >= 0; at = text.indexOf(open, at + 1)) {
        const int end = text.indexOf("/>", at);
        const int nextOpen = text.indexOf('<', at + 1);
        if (end < 0 || (nextOpen >= 0 && nextOpen < end))
            continue;
        QXmlStreamReader one(text.mid(at, end + 2 - at));
        while (!one.atEnd() && one.readNext() != QXmlStreamReader::StartElement) {
        }
        if (one.hasError() || one.name() != QLatin1String("NoteInfo"))
            continue;
        NoteInfo n;
        Loaded ignored;
        const int position = out.notes.size() + out.salvaged.size();
        if (!noteFrom(one.attributes(), folder, work, paper, position, ignored, n) || known.contains(n.create_data))
            continue;
        known.insert(n.create_data);
        out.salvaged.append(n);
    }
}

} // namespace

static void loadXml(QFile& file, const QString& folder, const QString& work, const QString& paper,
                    Loaded& out)
{
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        NoteInfo n;
        if (!noteFrom(xml.attributes(), folder, work, paper, out.notes.size(), out, n))
            continue;
        out.notes.append(n);
        qDebug() << QStringLiteral("end type=%1, note_data.path=%2").arg(n.type).arg(n.path);
    }
    if (xml.hasError()) {
        qWarning() << "note list broken:" << file.fileName() << xml.errorString();
        out.broken = true;
        if (file.seek(0))
            salvage(file.readAll(), folder, work, paper, out);
    }
}

static void loadInx(QFile& file, const QString& folder, const QString& work, Loaded& out)
{
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty())
            continue;
        if (!safenames::isPlainFileName(line)) {
            qWarning() << "older note list: entry is not a file name, skipped:" << line;
            continue;
        }
        NoteInfo n;
        n.type = ntPicture;
        n.page_option = 0;
        const int dot = line.indexOf(QLatin1Char('.'));
        n.create_data = dot < 0 ? line : line.left(dot);
        const QString moved = folder + QStringLiteral("/Ori_") + line;
        if (!QFile::exists(moved))
            QFile::rename(folder + QLatin1Char('/') + line, moved);
        n.name = QStringLiteral("Ori_") + line;
        QDir().mkpath(work);
        const QString copy = work + n.name;
        if (!copyReplacing(moved, copy))
            qWarning() << "older note picture not copied:" << n.name;
        n.path = copy;
        n.curr_image_path = work + n.create_data + QStringLiteral(".jpg");
        out.notes.append(n);
    }
    out.oldFormat = true;
}

Loaded load(const QString& folder, const QString& workFolder, const QString& paperFolder)
{
    Loaded out;
    const QString work = folderWithSlash(workFolder);
    const QString paper = folderWithSlash(paperFolder);
    QFile xmlFile(folder + QStringLiteral("/Notes.xml"));
    if (xmlFile.exists()) {
        if (xmlFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
            out.found = true;
            loadXml(xmlFile, folder, work, paper, out);
        }
        return out;
    }
    QFile inx(folder + QStringLiteral("/Notes.inx"));
    if (inx.open(QIODevice::ReadOnly | QIODevice::Text)) {
        out.found = true;
        loadInx(inx, folder, work, out);
    }
    return out;
}

} // namespace notelist
