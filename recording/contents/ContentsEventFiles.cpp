#include "recording/contents/ContentsEventFiles.h"

#include "eventconv/XmlText.h"
#include "storage/ProjectArchive.h"

#include <QDebug>
#include <QFile>

#include <algorithm>

namespace contentsevents
{

using xmltext::putHexColour;
using xmltext::putInteger;
using xmltext::putNumber;
using xmltext::putText;

void sortTORecord(QVector<TO>& records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const TO& a, const TO& b) { return a.MP < b.MP || (a.MP == b.MP && a.EI < b.EI); });
}

QVector<TO> copyDistinctTO(const QVector<TO>& sorted)
{
    QVector<TO> out;
    out.reserve(sorted.size());
    for (int k = 0; k < sorted.size(); ++k) {
        const TO& r = sorted[k];
        if (k > 0) {
            const TO& prev = sorted[k - 1];
            if (r.MP == prev.MP && r.EI == prev.EI && r.KD == prev.KD)
                continue;
        }
        out.append(r);
    }
    return out;
}

QString eventFileName(const QString& folder, int NI)
{
    return folder + QStringLiteral("/New_Event_p%1.xml").arg(NI);
}

QString pointFileName(const QString& folder, int NI)
{
    return folder + QStringLiteral("/New_EventFP_p%1.xml").arg(NI);
}

namespace
{

char* putRecord(char* at, const TO& r, bool withPT)
{
    at = withPT ? putText(at, "\n        <TO PI=\"") : putText(at, "\n        <TOFP PI=\"");
    at = putInteger(at, r.PI);
    at = putText(at, "\" MP=\"");
    at = putInteger(at, r.MP);
    at = putText(at, "\" EI=\"");
    at = putInteger(at, r.EI);
    at = putText(at, "\" KD=\"");
    at = putInteger(at, r.KD);
    const float geometry[9] = {r.BX, r.BY, r.BW, r.BH, r.NX, r.NY, r.NW, r.NH, r.AG};
    static const char* const names[9] = {"\" BX=\"", "\" BY=\"", "\" BW=\"", "\" BH=\"", "\" NX=\"",
                                         "\" NY=\"", "\" NW=\"", "\" NH=\"", "\" AG=\""};
    for (int k = 0; k < 9; ++k) {
        const std::size_t n = std::strlen(names[k]);
        std::memcpy(at, names[k], n);
        at = putNumber(at + n, geometry[k]);
    }
    at = putText(at, "\" PC=\"");
    at = putHexColour(at, quint8(r.PC.red()), quint8(r.PC.green()), quint8(r.PC.blue()));
    at = putText(at, "\" PW=\"");
    at = putNumber(at, r.PW);
    at = putText(at, "\" TP=\"");
    at = putInteger(at, r.TP);
    at = putText(at, "\" NI=\"");
    at = putInteger(at, r.NI);
    if (withPT) {
        at = putText(at, "\" PT=\"");
        at = putInteger(at, r.PT);
    }
    return putText(at, "\"/>");
}

} // namespace

// The text of QXmlStreamWriter with automatic formatting, written by hand:
// these files hold a record per stroke point.
bool writeFile(const QString& path, Records kind, int NI, int width, int height, const QVector<TO>& records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "contents event file not written:" << path << file.errorString();
        return false;
    }
    const bool withPT = kind == Records::TO;
    xmltext::TextBuffer text;
    char* at = text.reserve();
    at = putText(at, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Event NoteIndex=\"");
    at = putInteger(at, NI);
    at = putText(at, "\" Width=\"");
    at = putInteger(at, width);
    at = putText(at, "\" Height=\"");
    at = putInteger(at, height);
    if (records.isEmpty()) {
        text.commit(putText(at, "\"/>\n"));
    } else {
        at = putText(at, "\">");
        at = withPT ? putText(at, "\n    <TO_GROUP>") : putText(at, "\n    <TOFP_GROUP>");
        text.commit(at);
        for (const TO& r : records)
            text.commit(putRecord(text.reserve(), r, withPT));
        at = text.reserve();
        at = withPT ? putText(at, "\n    </TO_GROUP>") : putText(at, "\n    </TOFP_GROUP>");
        text.commit(putText(at, "\n</Event>\n"));
    }
    const bool ok = file.write(text.data(), text.size()) == text.size();
    file.close();
    if (!ok || file.error() != QFile::NoError) {
        qWarning() << "contents event file not written:" << path << file.errorString();
        return false;
    }
    return true;
}

Written eventXmlSave(const QString& folder, QVector<QVector<TO>>& toList, const QVector<QVector<TO>>& fpList,
                     int width, int height, const QString& stepText, const ContentsProgress& progress)
{
    Written out;
    const int count = toList.size();
    out.writeList.resize(count);
    bool ended = false;
    for (int NI = 0; NI < count; ++NI) {
        if (toList[NI].isEmpty())
            continue;
        sortTORecord(toList[NI]);
        out.writeList[NI] = copyDistinctTO(toList[NI]);

        const QString events = eventFileName(folder, NI);
        qDebug() << "contents event file :" << events;
        if (!writeFile(events, Records::TO, NI, width, height, out.writeList[NI]))
            out.failed.append(events);
        const QString points = pointFileName(folder, NI);
        qDebug() << "contents point file :" << points;
        if (!writeFile(points, Records::TOFP, NI, width, height,
                       NI < fpList.size() ? fpList[NI] : QVector<TO>()))
            out.failed.append(points);

        const QString text = projectarchive::progressText(stepText, NI + 1, count);
        if (NI + 1 < count) {
            progress.report(text, NI + 1, count);
        } else {
            progress.reportText(text);
            progress.reportValue(100);
            ended = true;
        }
    }
    // The bar reaches its end also when the last note had nothing to write.
    if (!ended && count > 0) {
        progress.reportText(projectarchive::progressText(stepText, count, count));
        progress.reportValue(100);
    }
    return out;
}

} // namespace contentsevents
