#pragma once

#include "reactive/page.h"

class TicketHistoryListView;

// The history of ticket "ticket_id". The id is read once, here, and kept as the property "ticket_id".
class TicketHistoryListPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "TicketHistoryListPage";

  explicit TicketHistoryListPage(qint64 ticketId, QWidget* parent = nullptr);

  qint64 ticketId() const;
  TicketHistoryListView* view() const { return view_; }

 private:
  TicketHistoryListView* view_;
};
