#pragma once

#include "model/sample_view.h"

// Two countries' percentages as spline areas with bottom-to-top gradients.
class VerticalGradient : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("VerticalGradient"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
