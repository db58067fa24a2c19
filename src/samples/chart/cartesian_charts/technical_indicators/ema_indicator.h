#pragma once

#include "model/sample_view.h"

// An exponential moving average of the weekly closes over the prices.
class EMAIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("EMAIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
