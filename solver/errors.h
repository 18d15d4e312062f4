#pragma once
// The errors the numeric core raises, each with the exact message the user is shown.

#include "runtime/errors.h"

// A text that is not a number: `"abc" is an invalid float`.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// A value beyond the range it must be held in: "Floating point overflow".
class EOverflow : public Exception {
  public:
    EOverflow() : Exception("Floating point overflow") {}
};

// An operation without a meaningful result, such as writing a NaN:
// "Invalid floating point operation".
class EInvalidOp : public Exception {
  public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};
