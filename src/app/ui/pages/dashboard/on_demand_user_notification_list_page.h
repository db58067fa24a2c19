#pragma once

#include "reactive/page.h"

class OnDemandUserNotificationListView;

// The on-demand notifications of one type (1 dashboard, 2 frame, 3 slide); it owns
// OnDemandUserNotificationListController, which goes with it.
class OnDemandUserNotificationListPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "OnDemandUserNotificationListPage";

  OnDemandUserNotificationListPage(const QString& title, int typeId, QWidget* parent = nullptr);

  OnDemandUserNotificationListView* view() const { return view_; }

 private:
  OnDemandUserNotificationListView* view_;
};
