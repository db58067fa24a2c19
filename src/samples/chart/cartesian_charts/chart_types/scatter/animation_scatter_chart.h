/*
 * Declares the view for the animated scatter sample, whose timer and points live in its state
 * object.
 */
#pragma once

#include "model/sample_view.h"

// Scatter points redrawn every two seconds.
class AnimationScatterDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationScatterDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
