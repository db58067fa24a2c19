#pragma once

#include "model/sample_view.h"

namespace reactive {
class Page;
}

// The "Water Leakage Reporting" screen: the comparison chart of the chosen data point, sharing
// it, and the filter sheet with the seven option levels.
class AdvancedReportView : public SampleView {
  Q_OBJECT
 public:
  explicit AdvancedReportView(reactive::Page* page, QWidget* parent = nullptr);

  // The filter sheet over the window: 40 pixels, then the levels' drop-downs 10 apart, the
  // company level only while the controller has companies. The sheet deletes itself when closed.
  QWidget* openFilterSheet();

 protected:
  std::unique_ptr<SampleViewState> createState() override;

 private:
  reactive::Page* page_;
};
