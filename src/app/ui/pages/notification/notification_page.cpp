/*
 * Keeps the route arguments as properties and passes them, with the controller, to the view that
 * fills the page.
 */
#include "app/ui/pages/notification/notification_page.h"

#include <QVBoxLayout>

#include "app/controller/notification/notificaiton_controller.h"
#include "app/ui/view/notification/notification_view.h"

NotificationPage::NotificationPage(int type, std::optional<bool> fromForegroundNotification, QWidget* parent)
    : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  // The route arguments stay readable, as on every page opened with arguments.
  setProperty("tab", type);
  // Left unset when there is no value, so a reader can tell an absent argument (an invalid
  // QVariant) from false.
  if (fromForegroundNotification) setProperty("from_forground_notification", *fromForegroundNotification);
  view_ = new NotificationView(this, type, fromForegroundNotification, useController<NotificationController>());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}
