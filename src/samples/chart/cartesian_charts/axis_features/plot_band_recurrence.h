#pragma once

#include "model/sample_view.h"

// Two amounts over the years, with bands that recur along the axis.
class PlotBandRecurrence : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PlotBandRecurrence"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
