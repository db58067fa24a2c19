#pragma once

#include "model/sample_view.h"

// Two column series over the numbers 1 to 5 on a numeric x axis.
class NumericDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("NumericDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
