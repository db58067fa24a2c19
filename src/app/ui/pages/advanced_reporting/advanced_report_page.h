#pragma once

#include "reactive/page.h"

class AdvancedReportView;

// The water-leakage report page; it owns the water-leakage controller, which goes with it.
class AdvancedReportPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "AdvancedReportPage";

  explicit AdvancedReportPage(QWidget* parent = nullptr);

  AdvancedReportView* view() const { return view_; }

 private:
  AdvancedReportView* view_;
};
