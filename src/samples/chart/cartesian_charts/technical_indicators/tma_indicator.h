#pragma once

#include "model/sample_view.h"

// A triangular moving average of the weekly closes over the prices.
class TMAIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("TMAIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
