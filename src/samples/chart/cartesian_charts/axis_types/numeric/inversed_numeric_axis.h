#pragma once

#include "model/sample_view.h"

// A line of yearly values with both axes reversed.
class NumericInverse : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("NumericInverse"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
