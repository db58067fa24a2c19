#pragma once

#include <optional>

#include "reactive/page.h"

class NotificationView;

// The notification screen's page; it owns NotificationController, which goes with it.
class NotificationPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "NotificationPage";

  // `type` 1 opens Alerts, else Reports; `fromForegroundNotification` is the route argument of
  // that name, none when the page is opened without arguments (the drawer).
  explicit NotificationPage(int type = 1, std::optional<bool> fromForegroundNotification = std::nullopt,
                            QWidget* parent = nullptr);

  NotificationView* view() const { return view_; }

 private:
  NotificationView* view_;
};
