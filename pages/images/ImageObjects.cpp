/*
 * Works out the size and position of an image put on a page and finds an unused file name for it.
 * fitToPage comes first, since placement centres the fitted size.
 */
#include "pages/images/ImageObjects.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace imageobj
{

QSize fitToPage(QSize image, QSize page)
{
    const int w = image.width();
    const int h = image.height();
    const int pw = page.width();
    const int ph = page.height();
    // Images that fit are not enlarged, and an empty size comes back as it is, which also keeps
    // the divisions below from zero.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0 || (w <= pw && h <= ph))
        return image;
    const double fw = double(pw) / w;
    const double fh = double(ph) / h;
    // The side that exceeds most sets the factor.
    const bool byWidth = w > pw && (h <= ph || fw <= fh);
    // An image of 2000 by 1000 on a page of 1000 by 800 has factors 0.5 and 0.8; the width decides
    // and the result is 1000 by 500.
    const double f = byWidth ? fw : fh;
    int nw = byWidth ? pw : int(w * f);
    int nh = byWidth ? int(h * f) : ph;
    // A thin strip keeps one pixel rather than vanishing.
    nw = std::max(nw, 1);
    nh = std::max(nh, 1);
    return QSize(nw, nh);
}

QPoint placement(QSize fitted, QSize page, const QPoint* drop)
{
    if (drop)
        return QPoint(drop->x() - fitted.width() / 2, drop->y() - fitted.height() / 2);
    return QPoint(page.width() / 2 - fitted.width() / 2, page.height() / 2 - fitted.height() / 2);
}

QString uniqueFileName(const QString& folder, const QString& prefix, const QString& suffix,
                       const UniqueName& how)
{
    const auto name = [&](const QString& stamp) { return folder + prefix + stamp + suffix; };
    const auto exists = how.exists ? how.exists : [](const QString& p) { return QFileInfo::exists(p); };
    const auto wait = how.wait ? how.wait : [] { QThread::msleep(10); };
    // Unlike exists and wait, stamp has no default, so the caller must supply it.
    QString stamp = how.stamp();
    QString path = name(stamp);
    if (!exists(path))
        return path;
    if (how.log)
        how.log(QStringLiteral("CreateImageFile(): %1 exists!!!").arg(path));
    const QString old = stamp;
    // Repeats until the stamp differs from the first and its path is free, so a stamp that never
    // changes would keep it running.
    do {
        wait();
        stamp = how.stamp();
        path = name(stamp);
    } while (stamp == old || exists(path));
    if (how.log)
        how.log(QStringLiteral("%1 -> %2").arg(old, stamp));
    return path;
}

} // namespace imageobj
