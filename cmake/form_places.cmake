# bisection_form_places(FORM OUTPUT): writes, from the Qt Designer description FORM, the table of
# its places that the tests read, one line a widget, "<name> <x> <y> <width> <height>" in pixels:
# first the window, its x and y its client area's place on the screen (Left, Top), then each
# control within that area; the scripts read OUTPUT (tests/support/form_places.sh and .py), the
# C++ tests the same lines as initializers in OUTPUT.inc (tests/support/form_places.h). Written
# again whenever FORM changes.
#   Form1 213 134 726 543            {"Form1", 213, 134, 726, 543},
#   Image1 23 17 500 400             {"Image1", 23, 17, 500, 400},
function(bisection_form_places form output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${form})
    file(READ ${form} description)
    set(blank "[ \t\r\n]*")
    set(number "${blank}<number>(-?[0-9]+)</number>${blank}")
    foreach(part x y width height)
        string(APPEND rect "${blank}<${part}>(-?[0-9]+)</${part}>")
    endforeach()
    # Qt Designer writes a widget's geometry as its first property.
    set(widget "<widget class=\"[A-Za-z0-9_]+\" name=\"([A-Za-z0-9_]+)\">${blank}")
    string(APPEND widget "<property name=\"geometry\">${blank}<rect>${rect}${blank}</rect>")
    string(REGEX MATCHALL "<widget " widgets "${description}")
    string(REGEX MATCHALL "${widget}" placed "${description}")
    list(LENGTH widgets widget_count)
    list(LENGTH placed placed_count)
    if(NOT widget_count EQUAL placed_count)
        message(FATAL_ERROR "${form}: a widget without its geometry first")
    endif()
    foreach(side Left Top)
        if(NOT description MATCHES "<property name=\"${side}\" stdset=\"0\">${number}</property>")
            message(FATAL_ERROR "${form}: no ${side}")
        endif()
        set(${side} ${CMAKE_MATCH_1})
    endforeach()
    set(table "")
    set(initializers "")
    foreach(entry IN LISTS placed)
        string(REGEX MATCH "${widget}" entry "${entry}")
        set(place ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5})
        if(table STREQUAL "")
            set(place ${Left} ${Top} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5})
        endif()
        list(JOIN place " " numbers)
        string(APPEND table "${CMAKE_MATCH_1} ${numbers}\n")
        list(JOIN place ", " numbers)
        string(APPEND initializers "{\"${CMAKE_MATCH_1}\", ${numbers}},\n")
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT "${table}" @ONLY)
    file(CONFIGURE OUTPUT ${output}.inc CONTENT "${initializers}" @ONLY)
endfunction()
