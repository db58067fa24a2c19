#pragma once

#include "model/sample_view.h"

// A spline of random points, redrawn every two seconds.
class AnimationSplineDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationSplineDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
