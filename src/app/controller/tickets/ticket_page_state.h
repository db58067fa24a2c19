#pragma once

#include <QString>

// What a ticket screen shows: loading, its content, that there is none, or an error's text.
class TicketPageState {
 public:
  enum class Status { loading, success, empty, error };

  Status status = Status::loading;
  QString error;

  static TicketPageState loading() { return {}; }
  static TicketPageState success() { return {Status::success, {}}; }
  static TicketPageState empty() { return {Status::empty, {}}; }
  static TicketPageState failed(QString error) { return {Status::error, std::move(error)}; }

  bool operator==(const TicketPageState&) const = default;
};
