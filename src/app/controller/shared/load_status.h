#pragma once

#include <QString>
#include <exception>

// The state of a controller's load as its screen draws it: a progress indicator, the content,
// nothing, or the error's text.
class LoadStatus {
 public:
  enum class Kind { loading, success, empty, error };

  Kind kind = Kind::loading;
  QString message;

  static LoadStatus loading() { return {}; }
  static LoadStatus success() { return {Kind::success, {}}; }
  static LoadStatus empty() { return {Kind::empty, {}}; }
  static LoadStatus error(QString text) { return {Kind::error, std::move(text)}; }
  // The user's message of a failure, or the text of any other error.
  static LoadStatus errorOf(const std::exception& failure);

  bool operator==(const LoadStatus&) const = default;
};
