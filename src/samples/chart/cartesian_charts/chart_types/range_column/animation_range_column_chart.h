#pragma once

#include "model/sample_view.h"

// Range columns whose ranges change every two seconds.
class AnimationRangeColumnDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationRangeColumnDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
