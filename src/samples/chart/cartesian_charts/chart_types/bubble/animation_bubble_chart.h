#pragma once

#include "model/sample_view.h"

// Bubbles whose values and sizes are drawn anew every two seconds.
class AnimationBubbleDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationBubbleDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
