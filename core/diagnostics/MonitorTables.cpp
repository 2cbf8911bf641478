/*
 * Turns event records into rows of text cells, and names the columns those cells stand under.
 * Nothing but position ties a cell to its header, so each row overload must append its cells in
 * the order and number that headers returns for the same table. The overloads share the small
 * formatting helpers, and a rectangle always takes four cells: x, y, width, height.
 */
#include "core/diagnostics/MonitorTables.h"

namespace monitortables
{

namespace
{

QString fraction(double v)
{
    // Large values switch to an exponent: 1234567.8 becomes "1.23457e+06".
    return QString::number(v, 'g', 6);
}

QString integer(qint64 v)
{
    return QString::number(v);
}

void addRect(QStringList& cells, const QRect& r)
{
    cells << integer(r.x()) << integer(r.y()) << integer(r.width()) << integer(r.height());
}

// "after(before)": the entry's second coordinate set, then its first.
QString pair(double after, double before)
{
    // A value moved from 10 to 12.5 reads "12.5(10)".
    return QStringLiteral("%1(%2)").arg(fraction(after), fraction(before));
}

} // namespace

QStringList headers(Table table)
{
    switch (table) {
    case Table::EM:
        return {"NoteName", "KD", "MP", "SD", "EI", "SC", "HS", "VS"};
    case Table::ED:
        return {"EI", "SX", "SY", "EX", "EY", "MX", "MY", "CX", "CY", "OX", "OY", "OW",
                "OH", "BX", "BY", "BW", "BH", "PC", "PW", "PT", "AG", "BD", "TP"};
    case Table::ME:
        return {"EI", "MP", "KD", "MK", "MX", "MY", "CX", "CY", "BX", "BY", "BW",
                "BH", "SD", "AG", "PX", "PY", "PW", "PH", "PG", "GI", "GT"};
    case Table::EP:
        return {"EI", "MP", "EK", "BX", "BY", "BW", "BH", "AG", "GI", "GT"};
    case Table::FP:
        return {"EI", "MP", "MA", "PS", "SX", "SY", "MX", "MY"};
    case Table::UR:
        // GC and GT are filled from nGroup_CurIdx and nGroup_Total here, while the GT column of ME
        // and EP shows the record's own GT.
        return {"UK", "NoteName", "PI", "GI", "GC", "GT", "KD", "MK", "EI", "MX",
                "MY", "CX", "CY", "fpp_MX", "fpp_MY", "BX", "BY", "BW", "BH", "AG"};
    default:
        return {};
    }
}

QStringList row(const EventMaster& r)
{
    return {r.NoteName,      integer(r.KD), integer(r.MP), integer(r.SD),
            integer(r.EI),   fraction(r.SC), integer(r.HS), integer(r.VS)};
}

QStringList row(const EventDetail& r)
{
    QStringList c{integer(r.EI)};
    for (double v : {r.SX, r.SY, r.EX, r.EY, r.MX, r.MY, r.CX, r.CY})
        c << fraction(v);
    addRect(c, r.O);
    addRect(c, r.B);
    // Each channel is padded to two hex digits, so red 255, green 8, blue 0 gives "#ff0800"; the
    // alpha value is not shown.
    c << QStringLiteral("#%1%2%3")
             .arg(r.PC.red(), 2, 16, QLatin1Char('0'))
             .arg(r.PC.green(), 2, 16, QLatin1Char('0'))
             .arg(r.PC.blue(), 2, 16, QLatin1Char('0'));
    c << integer(r.PW) << integer(r.PT) << fraction(r.AG) << integer(r.BD) << integer(r.TP);
    return c;
}

QStringList row(const RecEditEvent& r)
{
    QStringList c{integer(r.EI), integer(r.MP), integer(r.KD), integer(r.MK)};
    // The cast cuts off the fraction, so 12.9 shows as "12". The same four columns of the ED table
    // keep theirs.
    for (double v : {r.MX, r.MY, r.CX, r.CY})
        c << integer(qint64(v));
    addRect(c, r.B);
    c << integer(r.SD) << fraction(r.AG);
    // The PX to PH columns hold one of two rectangles, and the cells do not tell which;
    // carriesGroupRect decides.
    addRect(c, r.carriesGroupRect() ? r.GroupRect : r.P);
    c << fraction(r.PG) << integer(r.GI) << integer(r.GT);
    return c;
}

QStringList row(const ErasePoint& r)
{
    QStringList c{integer(r.EI), integer(r.MP), integer(r.EK)};
    // The BX to BH columns show GroupRect when GI equals GT and GT is not 1. With GT 3, the record
    // with GI 3 shows GroupRect and the one with GI 2 shows B; with GT 1 it is B.
    addRect(c, r.GT != 1 && r.GI == r.GT ? r.GroupRect : r.B);
    c << fraction(r.AG) << integer(r.GI) << integer(r.GT);
    return c;
}

QStringList row(const FP& r)
{
    return {integer(r.EI), integer(r.MP), integer(r.MA), fraction(r.PS),
            fraction(r.SX), fraction(r.SY), fraction(r.MX), fraction(r.MY)};
}

QStringList row(const UndoRedo& r)
{
    // Cells made by pair show the new value with the old one in brackets; fpp_MX and fpp_MY have a
    // single value.
    QStringList c{integer(r.UK),
                  r.NoteName,
                  integer(r.PenIdx),
                  integer(r.GI),
                  integer(r.nGroup_CurIdx),
                  integer(r.nGroup_Total),
                  integer(r.KD),
                  integer(r.MK),
                  integer(r.EI),
                  pair(r.MX, r.pMX),
                  pair(r.MY, r.pMY),
                  pair(r.CX, r.pCX),
                  pair(r.CY, r.pCY),
                  integer(r.fpp_MX),
                  integer(r.fpp_MY),
                  pair(r.B.x(), r.pB.x()),
                  pair(r.B.y(), r.pB.y()),
                  pair(r.B.width(), r.pB.width()),
                  pair(r.B.height(), r.pB.height()),
                  pair(r.AG, r.pAG)};
    return c;
}

} // namespace monitortables
