#pragma once

#include "model/sample_view.h"

// Two spline range areas with a title and a legend.
class SplineRangeArea : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SplineRangeArea"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
