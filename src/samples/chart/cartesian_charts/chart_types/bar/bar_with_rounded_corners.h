#pragma once

#include "model/sample_view.h"

// Bars with rounded corners over positive and negative values.
class BarRounded : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BarRounded"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
