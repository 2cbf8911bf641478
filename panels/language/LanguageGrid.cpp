/*
 * Holds the fixed language order and computes the buttons' cells, row by row, for a panel width
 * and ratio.
 */
#include "panels/language/LanguageGrid.h"

const QStringList& LanguageGrid::codes()
{
    static const QStringList list = {"KOR", "ENG", "JPN", "CHS", "CHT", "DEU", "PTB", "FRA", "ITA",
                                     "IND", "PLK", "RUS", "ROM", "DAN", "ESN", "BGR", "LTH", "CSY",
                                     "FIN", "NON", "SVE", "FAR", "ARA", "VIT", "HEB"};
    return list;
}

// At ratio 1 and width 400 the gap is 15 and a cell 177 wide, giving 2 columns, 13 rows and
// remainder 1; cell 3 starts at (207, 55).
LanguageGrid::Grid LanguageGrid::grid(double r, int w)
{
    Grid g;
    const int H = int(40 * r);
    const int gap = int(15 * r);
    const int c = (w - 3 * gap) / 2;
    // A panel too narrow for one column still lays the buttons out in one.
    g.columns = qMax(1, c + gap > 0 ? (w - gap) / (c + gap) : 1);
    g.remainder = kCount % g.columns;
    g.rows = kCount / g.columns + (g.remainder ? 1 : 0);
    for (int k = 0; k < kCount; ++k) {
        const int i = k / g.columns;
        const int j = k % g.columns;
        g.cells.append(QRect(gap + j * (c + gap), int(i * 15 * r + i * H), c, H));
    }
    return g;
}
