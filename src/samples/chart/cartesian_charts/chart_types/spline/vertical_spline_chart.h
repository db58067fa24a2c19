#pragma once

#include "model/sample_view.h"

// Two splines of a transposed chart.
class SplineVertical : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SplineVertical"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
