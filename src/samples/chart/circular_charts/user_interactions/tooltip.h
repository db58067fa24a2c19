#pragma once

#include "model/sample_view.h"

// A pie of various radii with a tooltip.
class PieTooltipPosition : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PieTooltipPosition"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
