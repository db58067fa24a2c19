#pragma once

#include "model/sample_view.h"

// A white line of monthly temperatures over five season bands.
class PlotBandDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PlotBandDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
