#pragma once
// Where a window goes so that it can be seen whole on a screen, and a control in a scrolled
// client area.

#include <QPoint>
#include <QRect>

// The top-left corner for `frame` (a window with its frame) that moves it the least distance
// into `area` (the screen without its panels); where it is wider or taller than the area, its
// left or top edge goes to the area's, so that the title bar can always be reached.
//   area (0, 0, 853 x 682): frame (213, 134, 740 x 570) -> (113, 112); frame at (5, 5) -> (5, 5)
//   area (0, 24, 640 x 488): frame (213, 134, 726 x 543) -> (0, 24)
QPoint KeptInView(const QRect& frame, const QRect& area);
