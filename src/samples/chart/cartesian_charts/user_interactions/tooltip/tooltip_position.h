#pragma once

#include "model/sample_view.h"

// Five age groups' columns, each in its own colour, with a tooltip without marker.
class CartesianTooltipPosition : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CartesianTooltipPosition"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
