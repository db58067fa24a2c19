/*
 * Stores the route arguments as properties and passes the same values to the view, which fills the
 * page.
 */
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"

#include <QVBoxLayout>

#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"

OnDemandUserNotificationListPage::OnDemandUserNotificationListPage(const QString& title, int typeId, QWidget* parent)
    : reactive::Page(parent) {
  setObjectName(QLatin1String(kRouteName));
  // The arguments stay readable, as on every page opened with arguments.
  setProperty("title", title);
  // Kept for readers of the page; the view gets its type through its constructor, not from this
  // property.
  setProperty("typeId", typeId);
  view_ = new OnDemandUserNotificationListView(title, typeId, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(view_);
}
