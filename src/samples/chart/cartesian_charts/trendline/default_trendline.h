#pragma once

#include <vector>

#include <QString>

#include "model/sample_view.h"

// A week's visitors as columns with a dashed linear trendline that reports its fit back.
class TrendLineDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("TrendLineDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

namespace trendline_default_sample {
// A number rounded to `places` decimals in its shortest decimal text, one zero kept after the point
// when whole: 0.78997 gives "0.79", 10000 gives "10000.0".
QString roundedText(double value, int places);
// "y = <slope>x + <intercept>", both rounded to 3 decimals; a negative intercept keeps its sign
// after the plus.
QString slopeEquation(const std::vector<double>& slope, double intercept);
}  // namespace trendline_default_sample
