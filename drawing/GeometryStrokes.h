#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

class ToolsController;
struct TabletState;

// What the ruler, protractor and compass ask the page to draw, turned into the
// pointer calls of slot 0 that draw it by hand: a line and an ellipse are
// figures from a press to a release, an arc is a free-pen stroke through
// points 3 degrees apart on its circle.
class GeometryStrokes
{
public:
    enum Action { Press, Move, Release };
    struct Call {
        Action action;
        QPoint pos;
    };
    struct Plan {
        int kind = 0;
        QString name;
        QVector<Call> calls;
        bool arc = false; // stored press time, and no tablet pressure
    };

    static Plan line(QPoint p1, QPoint p2);
    // Spanned by the rectangle's inclusive corners.
    static Plan ellipse(const QRect& r);
    // Clockwise from start to end, degrees from 12 o'clock; the radius is half
    // the width, whatever the height.
    static Plan arc(const QRect& r, int start, int end);
    static QPoint arcPoint(const QRect& r, double degrees);

    struct Pointer {
        std::function<void(QPoint, bool useStoredTime)> press;
        std::function<void(QPoint, bool useStoredTime)> move;
        std::function<void(QPoint, bool useStoredTime)> release;
    };
    // Draws the plan in slot 0 with the plan's kind, then gives the slot back
    // the tool it had.
    static void run(const Plan& plan, ToolsController& tools, TabletState& tablet, bool tabletMode,
                    const Pointer& pointer);
};
