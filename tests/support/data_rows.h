#pragma once
// A row of a QTest data table on one line of its own, where clang-format would give every string
// of a `<<` chain a line.

#include <QTest>

// Adds the row `name` holding `values`, in the order the table's columns were added.
template <class... Values>
void AddRow(const char* name, const Values&... values) {
    (QTest::newRow(name) << ... << values);
}
