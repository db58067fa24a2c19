#pragma once

#include "reactive/page.h"

class AnnualPowerUsageView;

// The annual power-usage page; it owns the screen's controller.
class AnnualPowerUsagePage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "AnnualPowerUsagePage";

  explicit AnnualPowerUsagePage(QWidget* parent = nullptr);

  AnnualPowerUsageView* view() const { return view_; }

 private:
  AnnualPowerUsageView* view_;
};
