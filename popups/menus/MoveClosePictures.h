#pragma once

#include <QString>

// Pictures of the move and close handle of the older bars: type 0 is the
// floating bar's round grip, types 1 and 2 the flat grip; each has a move and
// a close picture, normal and hovered.
namespace MoveClosePictures
{

// Picture name under ":/Floating/", empty for a type other than 0, 1 and 2.
QString picture(int type, bool close, bool hover);
// The label's border-image sheet of a picture; empty for an empty name.
QString sheet(const QString& picture);

} // namespace MoveClosePictures
