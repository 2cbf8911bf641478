#pragma once

#include <QRectF>
#include <QStringList>

class QPainter;

// The ruled papers a board page can be made of, drawn by the project itself.
// Each is one page of <paper folder>/<kind>.pdf; the generator at build time
// and the tests draw them with the same rules.
namespace paperruling
{

// The patterned board kinds, in the order of the page popup.
QStringList kinds();

// Size of a template page in points: the board's 16:9.
QSizeF pageSize();

// Draws the ruling of `kind` over the white page `page` (in points); false
// for a kind that has none.
bool draw(QPainter& painter, const QString& kind, const QRectF& page);

} // namespace paperruling
