#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace reactive {

enum class StatusKind { Loading, Success, Empty, Error };

// What a controller's screen shows: loading, a value, nothing found, or a failure's text.
// Held in a `Value<Status<T>>`; a new status replaces the old one whole.
template <class T>
struct Status {
  StatusKind kind = StatusKind::Loading;
  std::optional<T> value;  // set only on success
  QString message;         // set only on error

  static Status loading() { return {}; }
  static Status success(T value) { return {StatusKind::Success, std::move(value), {}}; }
  static Status empty() { return {StatusKind::Empty, std::nullopt, {}}; }
  static Status error(QString message) { return {StatusKind::Error, std::nullopt, std::move(message)}; }

  bool isLoading() const { return kind == StatusKind::Loading; }
  bool isSuccess() const { return kind == StatusKind::Success; }
  bool isEmpty() const { return kind == StatusKind::Empty; }
  bool isError() const { return kind == StatusKind::Error; }

  bool operator==(const Status&) const = default;
};

}  // namespace reactive
