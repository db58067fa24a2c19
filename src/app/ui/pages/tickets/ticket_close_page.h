#pragma once

#include "reactive/page.h"

class TicketCloseView;

// The close form of ticket "ticket_id". The id is read once, here, and kept as the property "ticket_id".
class TicketClosePage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "TicketClosePage";

  explicit TicketClosePage(qint64 ticketId, QWidget* parent = nullptr);

  qint64 ticketId() const;
  TicketCloseView* view() const { return view_; }

 private:
  TicketCloseView* view_;
};
