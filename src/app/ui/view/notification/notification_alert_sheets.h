#pragma once

#include <memory>

class NotificationController;
class QWidget;
class UserAlertNotificationListModel;

// The bottom sheets of the inbox screen on narrow windows: the alert of a tapped message, and the
// alert that a push message focused. Both take three quarters of the height of the widget they
// open over.
class NotificationAlertSheets {
 public:
  // Opens a busy sheet over `window` (the screen's page) at once and fills it with the alert of
  // the tab's selected message when the controller has it (nothing when it cannot be fetched).
  static void openAlertSheet(QWidget* window, std::shared_ptr<NotificationController> controller, int type);
  static void openFocusSheet(QWidget* window, std::shared_ptr<UserAlertNotificationListModel> alert);
};
