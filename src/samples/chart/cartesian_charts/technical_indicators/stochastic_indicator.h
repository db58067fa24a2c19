#pragma once

#include "model/sample_view.h"

// The stochastic oscillator (%K and %D) on its own axis, with overbought and oversold lines.
class StochasticcIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StochasticcIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
