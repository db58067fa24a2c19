#pragma once

#include "model/sample_view.h"

// A histogram of examination scores with a normal distribution curve.
class HistogramDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("HistogramDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
