#include "drawing/GeometryStrokes.h"

#include "core/records/EventKind.h"
#include "drawing/StrokePainter.h"
#include "drawing/ToolsController.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kArcStep = 3;
} // namespace

GeometryStrokes::Plan GeometryStrokes::line(QPoint p1, QPoint p2)
{
    Plan plan;
    plan.kind = ekLine;
    plan.name = QStringLiteral("ekLine");
    plan.calls = {{Press, p1}, {Release, p2}};
    return plan;
}

GeometryStrokes::Plan GeometryStrokes::ellipse(const QRect& r)
{
    Plan plan;
    plan.kind = ekEllipse;
    plan.name = QStringLiteral("ekEllipse");
    plan.calls = {{Press, r.topLeft()},
                  {Release, QPoint(r.left() + r.width() - 1, r.top() + r.height() - 1)}};
    return plan;
}

QPoint GeometryStrokes::arcPoint(const QRect& r, double degrees)
{
    const int radius = r.width() / 2;
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    const int cx = (r.left() + right) / 2;
    const int cy = (r.top() + bottom) / 2;
    const double a = degrees * kPi / 180.0;
    return QPoint(int(cx + radius * std::sin(a)), int(cy - radius * std::cos(a)));
}

GeometryStrokes::Plan GeometryStrokes::arc(const QRect& r, int start, int end)
{
    Plan plan;
    plan.kind = ekFree;
    plan.name = QStringLiteral("ekFree");
    plan.arc = true;
    plan.calls.append({Press, arcPoint(r, start)});
    for (int a = start + kArcStep; a < end - kArcStep; a += kArcStep)
        plan.calls.append({Move, arcPoint(r, a)});
    plan.calls.append({Release, arcPoint(r, end)});
    return plan;
}

void GeometryStrokes::run(const Plan& plan, ToolsController& tools, TabletState& tablet, bool tabletMode,
                          const Pointer& pointer)
{
    const int savedKind = tools.state().event_kind[0];
    const QString savedName = tools.state().m_draw_name[0];
    tools.setDrawTool(plan.kind, plan.name);
    if (plan.arc && tabletMode)
        tablet.toolDraw = true;
    for (const Call& c : plan.calls) {
        switch (c.action) {
        case Press:
            pointer.press(c.pos, plan.arc);
            break;
        case Move:
            pointer.move(c.pos, plan.arc);
            break;
        case Release:
            pointer.release(c.pos, plan.arc);
            break;
        }
    }
    tools.setDrawTool(savedKind, savedName);
    tablet.toolDraw = false;
}
