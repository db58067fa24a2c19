#pragma once

#include "reactive/page.h"

class OperatorReportView;

// The operator report page; it owns the operator report controller, which goes with it.
class OperatorReportPage : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr const char* kRouteName = "OperatorReportPage";

  explicit OperatorReportPage(QWidget* parent = nullptr);

  OperatorReportView* view() const { return view_; }

 private:
  OperatorReportView* view_;
};
