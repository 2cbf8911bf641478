#pragma once

// The folder panel's places and its path-box hit test, without any widget.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class FolderLayout
{
public:
    enum Folder { Project = 0, Contents = 1, Note = 2 };

    struct Places {
        QRect button[3];  // folder entries
        QRect pathBox[3]; // grey path boxes under them
        QRect reset;      // the reset button
    };
    static Places places(double ratio, int width);
    static int scrollTop(double ratio) { return int(57 * ratio + 18 * ratio); }

    // The folder whose path box holds a press, -1 for none; the press is
    // given in panel coordinates and turned into scroll-content ones.
    static int pathBoxAt(const Places& places, QPoint press, QPoint scrollAreaPos, int hScroll, int vScroll);
};
