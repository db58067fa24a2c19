#pragma once

#include "model/sample_view.h"

// Columns whose values change every two seconds.
class AnimationColumnDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationColumnDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
