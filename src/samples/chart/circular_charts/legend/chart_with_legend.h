#pragma once

#include "model/sample_view.h"

// A doughnut with a legend that hides and shows segments.
class LegendDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LegendDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
