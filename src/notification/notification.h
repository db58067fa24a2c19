#pragma once

#include "reactive/page.h"

// The phone form's entry screen: loading dots while it routes. It stores the push message that
// started the program and opens the notification view for it, or synchronises the alerts and
// hands over to the home router. From its start to the end of the process, messages received
// in the foreground are stored, opened notifications open the notification view, and each
// return to the foreground takes in handed-over background messages and synchronises the
// alerts. Uses the push client and app lifecycle registered in the dependency container (none:
// nothing arrives) and the AlertRepository registered there. The desktop never shows it.
class NotificationNav : public reactive::Page {
  Q_OBJECT
 public:
  explicit NotificationNav(QWidget* parent = nullptr);
};
