#pragma once

#include "model/sample_view.h"

// Yearly exchange rates as a spline with a dashed linear trendline and its forecast settings.
class TrendLineForecast : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("TrendLineForecast"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
