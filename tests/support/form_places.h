#pragma once
// The main window's places, from the table the build writes from its description
// (cmake/form_places.cmake), for the tests that need a control's place.
//   FormPlace("Edit2") -> QRect(577, 58, 63, 23), within the window's client area;
//   FormPlace("Form1") -> QRect(213, 134, 726, 543), the client area on the screen.

#include <QRect>
#include <cstring>
#include <stdexcept>
#include <string>

inline QRect FormPlace(const char* name) {
    struct Place {
        const char* name;
        int x, y, width, height;
    };
    static constexpr Place kPlaces[] = {
#include "form_places.inc"
    };
    for (const Place& place : kPlaces) {
        if (std::strcmp(place.name, name) == 0) {
            return QRect(place.x, place.y, place.width, place.height);
        }
    }
    throw std::invalid_argument(std::string("no control ") + name + " in the form's places");
}
