#pragma once

#include "reactive/page.h"

class TicketCancelView;

// The cancel form of ticket "ticket_id". The id is read once, here, and kept as the property "ticket_id".
class TicketCancelPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "TicketCancelPage";

  explicit TicketCancelPage(qint64 ticketId, QWidget* parent = nullptr);

  qint64 ticketId() const;
  TicketCancelView* view() const { return view_; }

 private:
  TicketCancelView* view_;
};
