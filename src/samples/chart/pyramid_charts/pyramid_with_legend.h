#pragma once

#include "model/sample_view.h"

// A pyramid with its legend and a tooltip in years.
class PyramidLegend : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PyramidLegend"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
