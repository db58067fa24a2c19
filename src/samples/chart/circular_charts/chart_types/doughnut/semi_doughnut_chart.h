#pragma once

#include "model/sample_view.h"

// A doughnut over the top half of a circle.
class SemiDoughnutChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SemiDoughnutChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
