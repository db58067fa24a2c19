#pragma once

#include <optional>

#include "app/data/model/tickets/ticket_add_arguments.h"
#include "reactive/page.h"

class TicketAddNewView;

// The new-ticket form. An alert's arguments are kept as the properties "subject",
// "description", "datapoint_type_id", "datapoint_id" and "image" (absent without a picture).
class TicketAddPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "TicketAddPage";

  explicit TicketAddPage(std::optional<TicketAddArguments> arguments, QWidget* parent = nullptr);

  TicketAddNewView* view() const { return view_; }

 private:
  TicketAddNewView* view_;
};
