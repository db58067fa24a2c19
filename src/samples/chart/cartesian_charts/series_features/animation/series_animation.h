#pragma once

#include "model/sample_view.h"

// Columns and a line on a second axis, each animating for its own time.
class AnimationDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnimationDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
