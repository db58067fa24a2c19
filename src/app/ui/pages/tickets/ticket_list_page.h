#pragma once

#include "reactive/page.h"

class TicketListView;

// The ticket list. It owns both ticket list controllers, so they go together with it.
class TicketListPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "TicketListPage";

  explicit TicketListPage(QWidget* parent = nullptr);

  TicketListView* view() const { return view_; }

 private:
  TicketListView* view_;
};
