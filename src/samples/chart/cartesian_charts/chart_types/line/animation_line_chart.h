#pragma once

#include "model/sample_view.h"

// A line of random points, redrawn every two seconds.
class AnimationLineDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationLineDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
