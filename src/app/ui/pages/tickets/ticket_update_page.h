#pragma once

#include "reactive/page.h"

class TicketUpdateView;

// The update form of ticket "ticket_id". The id is read once, here, and kept as the property "ticket_id".
class TicketUpdatePage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "TicketUpdatePage";

  explicit TicketUpdatePage(qint64 ticketId, QWidget* parent = nullptr);

  qint64 ticketId() const;
  TicketUpdateView* view() const { return view_; }

 private:
  TicketUpdateView* view_;
};
