#pragma once

#include "model/sample_view.h"

// An area whose eight points are drawn anew at random every two seconds.
class AnimationAreaDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationAreaDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
