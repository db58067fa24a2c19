#pragma once

#include "model/sample_view.h"

// Seven random points replaced every 2 seconds, the axes moving to the new range.
class AxisAnimationDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AxisAnimationDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
