#pragma once

#include "model/sample_view.h"

// Two overlapping areas on a transposed chart.
class AreaVertical : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AreaVertical"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
