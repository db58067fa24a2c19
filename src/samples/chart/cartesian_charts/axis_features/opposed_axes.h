#pragma once

#include "model/sample_view.h"

// Nine five-yearly values with both axes on their opposite sides.
class NumericOpposed : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("NumericOpposed"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
