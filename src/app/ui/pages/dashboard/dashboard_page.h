#pragma once

#include "reactive/page.h"

class DashboardView;

// The interactive dashboard's page; it owns DashboardController, which goes with it.
class DashboardPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "DashboardPage";

  explicit DashboardPage(QWidget* parent = nullptr);

  DashboardView* view() const { return view_; }

 private:
  DashboardView* view_;
};
