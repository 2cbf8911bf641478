/*
 * Holds the rules for a project's notes as free functions that keep no state: callers pass in the
 * list, records or image and apply the answer. A new note gets its key from freeKey and its fields
 * from makeNote; from then on the key in create_data identifies it, for indexOfKey, for the object
 * records' NoteName and for choosing what to show after a deletion. The rest choose page buttons,
 * readable pen colours, usage codes and the records written for changes.
 */
#include "pages/notes/NotePages.h"

#include "core/records/EventKind.h"
#include "pages/PageComposer.h"

#include <QHash>

namespace notepages
{

namespace
{

// The order counts: a kind's place is added to kFirstBoardUsage, so WhiteBoard gives 1045 and
// JNote 1052. Moving an entry changes its code, and a new one needs the loop bound in
// boardUsageCode raised.
const char* const kBoardKinds[] = {"WhiteBoard",  "BlackBoard",  "ChalkBoard", "MusicNote",
                                   "EnglishNote", "ManuScriptH", "GraphNote",  "JNote"};
constexpr int kFirstBoardUsage = 1045;

} // namespace

// Fixed width with leading zeros, 17 digits for a four-digit year, so comparing two keys as text
// compares their times. freeKey relies on this.
QString curTimeString(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime c = t.time();
    return QString::asprintf("%04d%02d%02d%02d%02d%02d%03d", d.year(), d.month(), d.day(), c.hour(),
                             c.minute(), c.second(), c.msec());
}

QString dateTimeString(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime c = t.time();
    return QString::asprintf("%04d-%02d-%02d_%02d%02d%02d", d.year(), d.month(), d.day(), c.hour(),
                             c.minute(), c.second());
}

bool isPlainBoard(const QString& name)
{
    // The composer draws these in a plain colour: one list of them.
    return PageComposer::isBoardName(name);
}

// 0 means the name is no board kind; isBoardKind tests for it.
int boardUsageCode(const QString& name)
{
    for (int k = 0; k < 8; ++k)
        if (name == QLatin1String(kBoardKinds[k]))
            return kFirstBoardUsage + k;
    return 0;
}

// JNote alone differs from boardUsageCode: it gives 0 here but still counts as a board kind.
int addBoardUsageCode(const QString& name)
{
    return name == QLatin1String("JNote") ? 0 : boardUsageCode(name);
}

bool isBoardKind(const QString& name)
{
    return boardUsageCode(name) != 0;
}

QString basePageBoard(int basePage)
{
    switch (basePage) {
    case 0:
        return QStringLiteral("WhiteBoard");
    case 1:
        return QStringLiteral("BlackBoard");
    default:
        return QStringLiteral("ChalkBoard");
    }
}

// The last board kind in the list wins; files of other kinds are passed over, and WhiteBoard is
// the answer when there is none.
QString quickAddKind(const QVector<NoteInfo>& notes)
{
    QString kind = QStringLiteral("WhiteBoard");
    for (const NoteInfo& n : notes)
        if (isBoardKind(n.name))
            kind = n.name;
    return kind;
}

// Gives a key that no note has and that sorts after the newest one, even when the clock stands
// still or was set back. If the newest key is 5 ms ahead of `now`, the new one is 6 ms ahead.
QString freeKey(const QVector<NoteInfo>& notes, const QString& now)
{
    // Goes through QDateTime so that a step past 999 ms carries into the seconds and beyond. A key
    // that is not a valid time gives an empty text.
    auto later = [](const QString& key) {
        const QDateTime t = QDateTime::fromString(key, QStringLiteral("yyyyMMddHHmmsszzz"));
        return t.isValid() ? curTimeString(t.addMSecs(1)) : QString();
    };
    QString newest;
    // Text order equals time order only between keys of equal length, so others are left out.
    for (const NoteInfo& n : notes)
        if (n.create_data.size() == now.size() && n.create_data > newest)
            newest = n.create_data;
    QString key = now;
    if (!newest.isEmpty() && newest >= now) {
        const QString next = later(newest);
        if (!next.isEmpty())
            key = next;
    }
    // Keys of another form (older projects) can still stand in the way.
    for (int guard = 0; guard < 100000 && indexOfKey(notes, key) >= 0; ++guard) {
        const QString next = later(key);
        if (next.isEmpty())
            break;
        key = next;
    }
    return key;
}

NoteInfo makeNote(int type, const QString& name, const QString& path, bool pageOption, const QString& key,
                  const QString& paperFolder, const QString& workFolder)
{
    NoteInfo n;
    n.name = name;
    n.create_data = key;
    n.type = type;
    // A plain board has no file: its path is its name, which boardMayRest tests, and its page is
    // -1. Other boards are page 0 of a PDF in the paper folder.
    if (type == ntBoard && isPlainBoard(name)) {
        n.path = name;
        n.page = -1;
    } else if (type == ntBoard) {
        n.path = paperFolder + name + QStringLiteral(".pdf");
        n.page = 0;
    } else {
        n.path = path;
        n.page = -1;
    }
    n.page_option = pageOption ? 1 : 0;
    n.curr_image_path = workFolder + key + QStringLiteral(".jpg");
    return n;
}

int indexOfKey(const QVector<NoteInfo>& notes, const QString& key)
{
    for (int i = 0; i < notes.size(); ++i)
        if (notes[i].create_data == key)
            return i;
    return -1;
}

// `notes` is the list after the deletion. If the shown note went, its index now names the one that
// followed; the last steps back, so index 2 of 3 gives 1. If another note went, the shown one is
// found again by key, as its index may have moved.
AfterDelete afterDelete(const QVector<NoteInfo>& notes, const QString& deletedKey, const QString& currentKey,
                        int index, int count)
{
    AfterDelete out;
    out.empty = notes.isEmpty();
    if (deletedKey == currentKey) {
        out.show = true;
        out.index = index;
        if (index != 0 && index == count - 1)
            --out.index;
    } else {
        const int found = indexOfKey(notes, currentKey);
        out.index = found >= 0 ? found : index;
    }
    // Several notes may go in one batch with the count refreshed between
    // them: the index must still name a note of the list.
    if (!out.empty)
        out.index = qBound(0, out.index, notes.size() - 1);
    else
        out.show = false;
    return out;
}

// Makes room for a page right after the current one, while the order keeps the sequence of
// recording. With order 0, 1, 2 and current 0 the later pages become 2 and 3, and the new page 1
// goes last: 0, 2, 3, 1.
void insertRecordedPage(QVector<int>& order, int current)
{
    for (int& i : order)
        if (i > current)
            ++i;
    order.append(current + 1);
}

int markNoteObjectsDeleted(const QVector<EventMaster>& ems, QVector<EventDetail>& eds, const QString& key,
                           const std::function<void(const EventMaster&, const EventDetail&)>& marked)
{
    QHash<quint16, int> first;
    // Walking backwards lets the lowest index overwrite the others, so an EI that occurs twice
    // leads to its first detail.
    for (int k = eds.size() - 1; k >= 0; --k)
        first.insert(eds[k].EI, k);
    int count = 0;
    for (const EventMaster& em : ems) {
        if (em.NoteName != key)
            continue;
        const auto found = first.constFind(em.EI);
        if (found == first.constEnd())
            continue;
        EventDetail& ed = eds[found.value()];
        // Objects already marked are neither reported nor counted, so a second run returns 0.
        if (ed.BD)
            continue;
        // Told before the flags change, so the callback sees the detail as it was. It must not
        // resize `eds`, since `ed` refers into it.
        if (marked)
            marked(em, ed);
        ed.BD = 1;
        ed.Erased = 1;
        ++count;
    }
    return count;
}

// Kinds not listed, such as the erasers, ekSelect and ekImage, give false; a new figure kind has
// to be added here.
bool isPenOrFigureKind(int kind)
{
    switch (kind) {
    case ekFree:
    case ekBrush:
    case ekLine:
    case ekCircle:
    case ekFillCircle:
    case ekRect:
    case ekFillRect:
    case ekEllipse:
    case ekFillEllipse:
    case ekBArrow:
    case ekEArrow:
    case ekDotLine:
    case ekTriangle:
    case ekFillTriangle:
    case ekRightTriangle:
    case ekFillRightTriangle:
        return true;
    default:
        return false;
    }
}

// With a count of 3, index 0 gives true and NextPage, index 1 false and NextPage, index 2 false
// and QuickAddPage. A count of 1 with another index gives empty names.
PageButtons pageButtons(int count, int index)
{
    const QString next = QStringLiteral("NextPage"), quickAdd = QStringLiteral("QuickAddPage");
    const QString floatNext = QStringLiteral("BtnNextPage"), floatQuickAdd = QStringLiteral("BtnQuickAddPage");
    if (count == 1 && index == 0)
        return {true, quickAdd, floatQuickAdd};
    if (count == 1)
        return {true, QString(), QString()};
    if (count > 1 && index == 0)
        return {true, next, floatNext};
    if (count > 1 && index == count - 1)
        return {false, quickAdd, floatQuickAdd};
    return {false, next, floatNext};
}

// One failing condition is enough to refuse; the scale must be exactly 1.0.
bool boardMayRest(const RestFacts& f)
{
    return f.notes == 1 && f.type == ntBoard && isPlainBoard(f.path) && f.objects == 0 && !f.background &&
           f.scale == 1.0 && !f.recording && !f.busy;
}

int visiblePenColorIndex(const QColor& board, const QColor& pen)
{
    constexpr int kWhite = 0, kBlack = 10;
    // The sum of the three channel differences, from 0 to 765.
    const int d =
        qAbs(board.red() - pen.red()) + qAbs(board.green() - pen.green()) + qAbs(board.blue() - pen.blue());
    const int boardGray = qGray(board.rgb());
    // A black pen on a dark board, or a white one on a light board, barely
    // shows even where the colours are some way apart.
    const bool grey = pen.hsvSaturation() < 40;
    // On a black board a pen of (50, 50, 50) has d 150, above the limit, yet counts as faint:
    // value 50 is below 60 and the board's grey 0 below 96. The answer is then kWhite.
    const bool faint = grey && ((pen.value() < 60 && boardGray < 96) || (pen.value() > 200 && boardGray > 160));
    // -1 means the pen can stay as it is.
    if (d > 96 && !faint)
        return -1;
    return boardGray >= 128 ? kBlack : kWhite;
}

// Averages 48 by 48 points instead of every pixel, so the cost does not grow with the page.
QColor pageColor(const QImage& page)
{
    if (page.isNull())
        return QColor(Qt::white);
    constexpr int kGrid = 48;
    qint64 r = 0, g = 0, b = 0;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            // Takes the middle of each grid cell: at width 1920 x runs from 20 to 1900, inside the
            // image at any size. The 64-bit product cannot overflow on a very wide page.
            const QRgb c = page.pixel(int(qint64(page.width()) * (2 * i + 1) / (2 * kGrid)),
                                      int(qint64(page.height()) * (2 * j + 1) / (2 * kGrid)));
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    constexpr int n = kGrid * kGrid;
    return QColor(int(r / n), int(g / n), int(b / n));
}

// `id` and `invert` are stored in 16 bits, so they must lie in 0 to 65535.
EventMaster noteChangeRecord(int id, int mediaPos, int invert, double scale, const QString& noteKey)
{
    EventMaster em;
    em.EI = quint16(id);
    em.KD = ekNoteChange;
    em.MP = mediaPos;
    em.SD = quint16(invert);
    em.SC = scale;
    em.NoteName = noteKey;
    return em;
}

// EI comes from the master and B from the detail, so both must belong to one object, like the pair
// markNoteObjectsDeleted hands its callback.
ErasePoint deletedObjectErase(const EventMaster& em, const EventDetail& ed, int mediaPos)
{
    ErasePoint ep;
    ep.EK = 2;
    ep.MP = mediaPos;
    ep.EI = em.EI;
    ep.B = ed.B;
    ep.AG = -1;
    ep.GI = -1;
    ep.GT = -1;
    return ep;
}

} // namespace notepages
