#pragma once

#include "model/sample_view.h"

// Weekly prices as hollow candles, with a trackball.
class CandleChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CandleChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
