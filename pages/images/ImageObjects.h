#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

// Sizes, places and names of the picture objects put on a page.
namespace imageobj
{

// A picture larger than the page shrinks to fit (aspect kept, the exceeding
// side then equals the page's side); one that fits keeps its size.
QSize fitToPage(QSize image, QSize page);

// Top-left of a fitted picture: centred on the drop point when there is one,
// else on the page.
QPoint placement(QSize fitted, QSize page, const QPoint* drop);

// "<folder><prefix><stamp><suffix>" whose file does not exist yet. A taken
// name waits (`wait`) and takes new stamps until the stamp has changed and
// the name is free; `log` hears the collision.
struct UniqueName {
    std::function<QString()> stamp;
    std::function<void()> wait;
    std::function<bool(const QString&)> exists;
    std::function<void(const QString&)> log;
};
QString uniqueFileName(const QString& folder, const QString& prefix, const QString& suffix,
                       const UniqueName& how);

} // namespace imageobj
