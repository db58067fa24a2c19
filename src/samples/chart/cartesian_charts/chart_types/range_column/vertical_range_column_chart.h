#pragma once

#include "model/sample_view.h"

// Two range column series on a transposed chart.
class RangeBarChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("RangeBarChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
