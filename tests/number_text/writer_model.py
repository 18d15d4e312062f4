#!/usr/bin/env python3
"""The number writer's rules (solver/number_text.h) modelled in exact rationals, checked against
every text the fingerprint (tests/fingerprint) writes.

Reads the fingerprint's lines on stdin: each "write" line gives a binary64 pattern with its text
in the binary64 rules ('.') and in the extended rules (','), or an extended value with its text;
each "read" line gives the extended value read, its text, the binary64 value stored and its two
texts. Every text must be the model's. Prints the first differences and fails on any.

Only Python's integers and fractions here: each rounding the rules make in extended is made on
the exact rational, to a 64-bit significand, ties to even.
"""

import re
import struct
import sys
from fractions import Fraction

SIGNIFICAND_BITS = 64


def extended_of_bits(text):
    """The value of the fingerprint's bit text: sign, 64-bit significand in hex, binary exponent
    with the significand read as a fraction in [0.5, 1)."""
    if text in ("+inf", "-inf", "nan"):
        return text
    match = re.fullmatch(r"([+-])([0-9a-f]{16})p(-?\d+)", text)
    sign = -1 if match.group(1) == "-" else 1
    significand = int(match.group(2), 16)
    exponent = int(match.group(3)) - SIGNIFICAND_BITS
    value = Fraction(significand) * (Fraction(2) ** exponent)
    return (sign, value)


def double_of_pattern(pattern):
    value = struct.unpack("<d", struct.pack("<Q", int(pattern, 16)))[0]
    sign = -1 if (int(pattern, 16) >> 63) else 1
    return (sign, abs(Fraction(value)))


def round_extended(q):
    """q rounded to the nearest value with a 64-bit significand, ties to even (normal range)."""
    if q == 0:
        return q
    exponent = q.numerator.bit_length() - q.denominator.bit_length()
    if Fraction(2) ** exponent > q:
        exponent -= 1
    # q = m * 2^shift with 2^63 <= m < 2^64
    shift = exponent - (SIGNIFICAND_BITS - 1)
    scaled = q / (Fraction(2) ** shift)
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return Fraction(whole) * (Fraction(2) ** shift)


def extended_constant(text):
    return extended_of_bits(text)[1]


# The constants as the rules state them: the extended values nearest each decimal.
BINARY64_RULES = (15, round_extended(Fraction("2.2204460493e-16")))
EXTENDED_RULES = (17, round_extended(Fraction("1.0842021725e-19")))
SMALL_VALUE_THRESHOLD = round_extended(Fraction("1e-5"))
ONE_TENTH = round_extended(Fraction("0.1"))
PRECISION = 15
LARGEST_FIXED = Fraction(10) ** 15
FIXED_LENGTH_LIMIT = 16


def floor(q):
    return q.numerator // q.denominator


def round_after_bias(q, decimals, bias):
    """q + bias*q, each step rounded in extended, then rounded half up to `decimals` decimals on
    its exact value; counts units of 10^-decimals."""
    biased = round_extended(q + round_extended(bias * q))
    units = floor(biased * 10**decimals)
    if floor(biased * 10 ** (decimals + 1)) % 10 >= 5:
        units += 1
    return units


def scientific_text(negative, mantissa, exponent):
    if mantissa == 10**PRECISION:
        mantissa //= 10
        exponent += 1
    digits = str(mantissa)
    rest = digits[1:].rstrip("0")
    return ("-" if negative else "") + digits[0] + ("." + rest if rest else "") + "E" + str(exponent)


def scientific(magnitude, negative, rules):
    budget, bias = rules
    if magnitude >= LARGEST_FIXED:
        integer = str(floor(magnitude))
        mantissa = int(integer[:PRECISION]) + (1 if integer[PRECISION] >= "5" else 0)
        return scientific_text(negative, mantissa, len(integer) - 1)
    if magnitude >= 1:
        integer = floor(magnitude)
        decimals = PRECISION - len(str(integer))
        mantissa = integer * 10**decimals + round_after_bias(magnitude - integer, decimals, bias)
        return scientific_text(negative, mantissa, len(str(integer)) - 1)
    # Below 1: multiplied by ten, each product rounded in extended, until it reaches 0.1 less
    # the bias.
    lower = round_extended(ONE_TENTH - bias)
    steps = 0
    while magnitude < lower:
        magnitude = round_extended(magnitude * 10)
        steps += 1
    return scientific_text(negative, round_after_bias(magnitude, PRECISION, bias), -(steps + 1))


def fixed(magnitude, negative, rules):
    budget, bias = rules
    if magnitude >= LARGEST_FIXED:
        return None
    if magnitude >= 1:
        integer = floor(magnitude)
        rounded = min(PRECISION, budget - len(str(integer)))
        fraction = round_after_bias(magnitude - integer, rounded, bias)
        if fraction == 10**rounded:
            integer, fraction = integer + 1, 0
        decimals = fraction * 10 ** (PRECISION - rounded)
    else:
        integer, decimals = 0, round_after_bias(magnitude, PRECISION, bias)
        if decimals == 10**PRECISION:
            integer, decimals = 1, 0
    text = ("-" if negative else "") + str(integer)
    if len(text) >= FIXED_LENGTH_LIMIT:
        return None
    separator_position = len(text) + 1
    text += "." + str(decimals).rjust(PRECISION, "0")
    limit = FIXED_LENGTH_LIMIT + (1 if negative else 0)
    if separator_position < limit:
        text = text[:limit]
    return text.rstrip("0").rstrip(".")


def write(value, rules, separator):
    if isinstance(value, str):
        return {"+inf": "+Inf", "-inf": "-Inf"}[value]
    sign, magnitude = value
    negative = sign < 0
    if magnitude == 0:
        return "-0" if negative else "0"
    text = fixed(magnitude, negative, rules) if magnitude >= SMALL_VALUE_THRESHOLD else None
    if text is None:
        text = scientific(magnitude, negative, rules)
    return text.replace(".", separator)


def cases(lines):
    """(value, rules, separator, text the program wrote, line) for each text in the lines."""
    for line in lines:
        line = line.rstrip("\n")
        if match := re.fullmatch(r"write ([0-9a-f]{16}): (\S+) (\S+)", line):
            value = double_of_pattern(match.group(1))
            yield value, BINARY64_RULES, ".", match.group(2), line
            yield value, EXTENDED_RULES, ",", match.group(3), line
        elif match := re.fullmatch(r"write extended (\S+): (\S+)", line):
            yield extended_of_bits(match.group(1)), EXTENDED_RULES, ".", match.group(2), line
        elif match := re.fullmatch(r'read ".*": (\S+) (\S+) stored (\S+) (\S+) (\S+)', line):
            yield extended_of_bits(match.group(1)), EXTENDED_RULES, ".", match.group(2), line
            stored = extended_of_bits(match.group(3))
            yield stored, BINARY64_RULES, ".", match.group(4), line
            yield stored, BINARY64_RULES, ",", match.group(5), line


def main():
    checked = 0
    differences = []
    for value, rules, separator, written, line in cases(sys.stdin):
        checked += 1
        expected = write(value, rules, separator)
        if expected != written:
            differences.append(f"{line}\n    wrote {written}, the rules give {expected}")
    if checked == 0:
        print("writer_model: no written numbers on stdin", file=sys.stderr)
        return 1
    for difference in differences[:20]:
        print(difference, file=sys.stderr)
    print(f"{checked - len(differences)} passed, {len(differences)} failed")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
