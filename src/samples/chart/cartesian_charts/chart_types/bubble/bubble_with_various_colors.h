#pragma once

#include "model/sample_view.h"

// Bubbles with a colour of their own per point.
class BubblePointColor : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BubblePointColor"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
