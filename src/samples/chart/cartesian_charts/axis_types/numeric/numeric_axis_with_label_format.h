#pragma once

#include "model/sample_view.h"

// Celsius against Fahrenheit, both axes labelled with their units.
class NumericLabel : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("NumericLabel"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
