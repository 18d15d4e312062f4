"""Reads the halvings the program copied as a spreadsheet of the same decimal separator would,
and holds every cell against the plain bisection's own iterations.

    steps_table_reader.py TABLE SEPARATOR REFERENCE

TABLE is the copied text; SEPARATOR "." or ","; REFERENCE the lines of tests/e2e/plain_steps
("number A B C sign", the values as hexadecimal floats). Each value must read as a number with
that separator alone, show at most 15 significant digits, and lie within one unit of its last
digit of the reference's value.
"""
import csv
import decimal
import re
import sys

# Every binary64 value exactly, and the differences between them.
decimal.getcontext().prec = 1200

table_path, separator, reference_path = sys.argv[1:]
other = {".": ",", ",": "."}[separator]
# What a spreadsheet takes as a number: sign, digits, the separator with digits, an exponent.
number = re.compile(r"-?[0-9]+(%s[0-9]+)?(E-?[0-9]+)?\Z" % re.escape(separator))


def fail(message):
    sys.exit("FAIL: " + message)


def read_number(cell, where):
    if not number.match(cell):
        fail("%s: %r is no number with the separator %r" % (where, cell, separator))
    return float(cell.replace(separator, "."))


with open(table_path, newline="", encoding="utf-8") as table:
    rows = list(csv.reader(table, delimiter="\t", quoting=csv.QUOTE_NONE))
with open(reference_path, encoding="ascii") as reference:
    steps = [line.split() for line in reference]

if rows[0] != ["Шаг", "A", "B", "C", "Знак f(C)"]:
    fail("the header is %r" % rows[0])
if len(rows) != len(steps) + 1:
    fail("%d rows below the header, the plain loop ran %d iterations" % (len(rows) - 1, len(steps)))
for row, (step_number, a, b, c, sign) in zip(rows[1:], steps):
    where = "step " + step_number
    if len(row) != 5:
        fail("%s: %d cells: %r" % (where, len(row), row))
    if any(other in cell for cell in row):
        fail("%s: %r holds %r" % (where, row, other))
    if row[0] != step_number or read_number(row[0], where) != int(step_number):
        fail("%s: numbered %r" % (where, row[0]))
    for cell, value in zip(row[1:4], (a, b, c)):
        read_number(cell, where)
        shown = decimal.Decimal(cell.replace(separator, "."))
        digits = shown.as_tuple().digits
        if len("".join(map(str, digits)).strip("0")) > 15:
            fail("%s: %r shows more than 15 significant digits" % (where, cell))
        exact = decimal.Decimal(float.fromhex(value))
        if abs(shown - exact) > decimal.Decimal(1).scaleb(shown.as_tuple().exponent):
            fail("%s: %r is more than a unit of its last digit from %s" % (where, cell, exact))
    if read_number(row[4], where) != int(sign):
        fail("%s: the sign of f(C) is %r, not %s" % (where, row[4], sign))
print("read %d halvings with the separator %r" % (len(steps), separator))
