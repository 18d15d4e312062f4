#pragma once
// Icons compiled into the executable: already decoded, so that start-up decodes no image, or on
// Windows the executable's own icon resource, which the desktop shows too, so that it is stored
// once.

#include <QIcon>
#include <QString>

// The icon group `name`, smallest first: one image for each resource ":/icons/<name>/<N>",
// which holds the N x N image as straight ARGB32 pixels, row by row
// (resources/icons/decode_icon.cpp writes them); the pixmaps keep that format and use the
// resource's bytes in place.
// On Windows, one image for each entry of the executable's icon group resource `name` (as
// resources/windows/icon.rc stores bisection.ico), read from its bitmap or PNG, straight ARGB32
// too. A group with no resources gives a null icon.
//   DecodedIcon("MAINICON").availableSizes() -> 16 x 16, 32 x 32, ... 256 x 256
QIcon DecodedIcon(const QString& name);
