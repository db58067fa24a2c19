#pragma once

#include "model/sample_view.h"

// Two spline areas with a title and a legend.
class SplineArea : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SplineArea"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
