#pragma once

#include "reactive/page.h"

class TicketActionView;

// The status-change form of ticket "ticket_id". The id is read once, here, and kept as the property "ticket_id".
class TicketActionPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "TicketActionPage";

  explicit TicketActionPage(qint64 ticketId, QWidget* parent = nullptr);

  qint64 ticketId() const;
  TicketActionView* view() const { return view_; }

 private:
  TicketActionView* view_;
};
