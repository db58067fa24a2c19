#pragma once

#include <QVariantMap>

#include "reactive/page.h"

class MonthlyPowerUsageView;

// The monthly power-usage page; it owns the screen's controller, which reads the page's route
// arguments ({"notificationAlertId": id} for an alert's comparison).
class MonthlyPowerUsagePage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "MonthlyPowerUsagePage";

  explicit MonthlyPowerUsagePage(const QVariantMap& arguments = {}, QWidget* parent = nullptr);

  MonthlyPowerUsageView* view() const { return view_; }

 private:
  MonthlyPowerUsageView* view_;
};
