#pragma once

#include "model/sample_view.h"

// Radial bars filled with a sweep gradient.
class RadialBarGradient : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("RadialBarGradient"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
