#pragma once

#include "model/sample_view.h"

// Columns one second apart, one more each second, the view following the newest 10 seconds;
// values made while the user drags the chart join it after the touch ends.
class AutoScrollingChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AutoScrollingChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
