#pragma once

#include <QPoint>
#include <QString>
#include <QVector>

// Turns a freely drawn stroke into the figure it most resembles: an ellipse,
// a rectangle, a triangle pointing up or down, or a straight line. The
// decision rests on the circularity 4πA / p² of the stroke's convex hull.
class SmartShape
{
public:
    struct Result {
        int kind = 0;         // event kind of the figure; 0 when nothing was recognised
        bool corners = false; // sp and cur are set; a line keeps the press and release points
        QPoint sp;            // first corner
        QPoint cur;           // second corner
        double circularity = 0.0;
    };

    // The path in view pixels, press point first and release point last.
    // Nothing is recognised when the recognition module cannot be loaded.
    static Result Recognize(const QVector<QPoint>& path);
    // The module (over OpenCV) in the library folder, loaded on first use.
    static QString moduleFile();
};
