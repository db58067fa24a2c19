#pragma once

#include "model/sample_view.h"

// A spline on two numeric axes that cross at zero.
class AxisCrossing : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AxisCrossing"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
