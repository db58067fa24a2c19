#pragma once

#include "model/sample_view.h"

// A step line of random points that ends level, redrawn every two seconds.
class AnimationStepLineDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationStepLineDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
