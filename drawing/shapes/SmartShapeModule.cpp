// The shape recognition over OpenCV's contour functions: a module of its
// own, so that OpenCV and what it pulls in are loaded with the first smart
// stroke, not at start.

#include "drawing/SmartShape.h"

#include "core/records/EventKind.h"

#include <QDebug>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

// Rectangle kind in R; a hull close to R's edges means a rectangle.
void setBox(SmartShape::Result& r, int kind, const cv::Rect& box, bool downward = false)
{
    r.kind = kind;
    r.corners = true;
    const QPoint topLeft(box.x, box.y);
    const QPoint bottomRight(box.x + box.width, box.y + box.height);
    // The triangle outline puts its apex at the height of the first point.
    r.sp = downward ? bottomRight : topLeft;
    r.cur = downward ? topLeft : bottomRight;
}

// Two vertices near the top of the box: a flat top, so the apex points down.
bool pointsDown(const std::vector<cv::Point>& path, const cv::Rect& box, double perimeter)
{
    std::vector<cv::Point> v;
    cv::approxPolyDP(path, v, 0.1 * perimeter, true);
    const int cap = int(perimeter);
    int m = cap;
    for (size_t a = 0; a < v.size(); ++a)
        for (size_t b = 0; b < v.size(); ++b)
            if (a != b)
                m = std::min(m, std::abs(v[a].y - v[b].y));
    int t = cap;
    for (const cv::Point& p : v)
        t = std::min(t, std::abs(p.y - box.y));
    const auto k =
        std::count_if(v.begin(), v.end(), [&](const cv::Point& p) { return p.y <= box.y + t + m; });
    return k == 2;
}

} // namespace

extern "C" __attribute__((visibility("default"))) SmartShape::Result
vistrel_recognize_shape(const QVector<QPoint>& path)
{
    using Result = SmartShape::Result;
    Result r;
    if (path.isEmpty())
        return r;
    std::vector<cv::Point> s;
    s.reserve(size_t(path.size()));
    for (const QPoint& p : path)
        s.emplace_back(p.x(), p.y());

    std::vector<cv::Point> hull;
    cv::convexHull(s, hull);
    const double area = std::fabs(cv::contourArea(hull));
    const double perimeter = cv::arcLength(hull, true);
    // All points equal: 0 / 0, no test holds and nothing is recognised.
    const double c = 4.0 * M_PI * area / (perimeter * perimeter);
    r.circularity = c;
    const cv::Rect box = cv::boundingRect(s);
    const double boxPerimeter = 2.0 * box.width + 2.0 * box.height;

    if (c > 0.85) {
        qDebug() << "CIRCLE :" << c;
        setBox(r, ekEllipse, box);
    } else if (c > 0.7) {
        qDebug() << "RECTANGLE :" << c;
        setBox(r, ekRect, box);
    } else if (c > 0.5) {
        qDebug() << "TRIANGLE :" << c;
        if (perimeter > 0.9 * boxPerimeter)
            setBox(r, ekRect, box);
        else
            setBox(r, ekTriangle, box, pointsDown(s, box, perimeter));
    } else if (c < 0.2) {
        qDebug() << "LINE :" << c;
        r.kind = ekLine;
    } else {
        qDebug() << "Some other shape..." << c;
        qDebug() << "perimeter :" << perimeter << " -- boundingRect length :" << boxPerimeter;
        if (perimeter > 0.9 * boxPerimeter)
            setBox(r, ekRect, box);
    }
    return r;
}
