#pragma once

#include "model/sample_view.h"

// A doughnut of segments with rounded ends.
class DoughnutRounded : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DoughnutRounded"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
