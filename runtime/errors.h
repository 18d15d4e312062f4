#pragma once
// The base of the errors the program raises, the core's (solver/errors.h) and the toolkit's alike.
// Each carries the exact message the user is shown.

#include <exception>
#include <memory>
#include <string>

// Base of every error the program reports; Message() is the message shown in the error box.
// It keeps every character, a NUL from a field's text too, where what() ends at the first NUL.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message)
        : message_(std::make_shared<const std::string>(std::move(message))) {}

    const std::string& Message() const noexcept { return *message_; }
    const char* what() const noexcept override { return message_->c_str(); }

  private:
    std::shared_ptr<const std::string> message_;  // shared, so copying an error cannot throw
};
