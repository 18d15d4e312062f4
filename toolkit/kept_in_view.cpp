/*
 * Places a rectangle inside another by clamping its left and top independently with the same
 * arithmetic.
 */
#include "toolkit/kept_in_view.h"

#include <algorithm>

namespace {

int KeptWithin(int start, int length, int areaStart, int areaLength) {
    // The max is applied last so that an oversized length yields areaStart: 24 + 488 - 543 = -31
    // becomes 24, where std::clamp would be undefined.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QPoint KeptInView(const QRect& frame, const QRect& area) {
    return QPoint(KeptWithin(frame.left(), frame.width(), area.left(), area.width()),
                  KeptWithin(frame.top(), frame.height(), area.top(), area.height()));
}
