#pragma once

#include <variant>

#include <QtGlobal>

// A number as its writer gave it: an integer or a real. It reads as a double wherever one is
// expected; the kind is kept so that a stored integer comes back as an integer.
class Number {
 public:
  constexpr Number() = default;                           // the integer 0
  constexpr Number(int value) : value_(qint64(value)) {}  // NOLINT: a number reads as one
  constexpr Number(qint64 value) : value_(value) {}       // NOLINT
  constexpr Number(double value) : value_(value) {}       // NOLINT

  constexpr bool isInt() const { return std::holds_alternative<qint64>(value_); }
  // The integer, or a real truncated towards zero.
  constexpr qint64 toInt() const { return isInt() ? std::get<qint64>(value_) : qint64(std::get<double>(value_)); }
  constexpr double toDouble() const { return isInt() ? double(std::get<qint64>(value_)) : std::get<double>(value_); }
  constexpr operator double() const { return toDouble(); }  // NOLINT

 private:
  std::variant<qint64, double> value_;
};
