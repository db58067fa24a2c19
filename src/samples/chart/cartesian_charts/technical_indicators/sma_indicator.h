#pragma once

#include "model/sample_view.h"

// A simple moving average of the weekly closes over the prices.
class SMAIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SMAIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
