#pragma once

#include "reactive/page.h"

class TicketGalleryListView;

// The images of ticket "ticket_id". The id is read once, here, and kept as the property "ticket_id".
class TicketGalleryListPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "TicketGalleryListPage";

  explicit TicketGalleryListPage(qint64 ticketId, QWidget* parent = nullptr);

  qint64 ticketId() const;
  TicketGalleryListView* view() const { return view_; }

 private:
  TicketGalleryListView* view_;
};
