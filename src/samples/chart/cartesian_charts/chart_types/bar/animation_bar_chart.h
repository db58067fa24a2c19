#pragma once

#include "model/sample_view.h"

// Bars whose values are drawn anew at random every two seconds.
class AnimationBarDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationBarDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
