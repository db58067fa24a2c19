#pragma once

#include "model/sample_view.h"

// A doughnut with a raised centre and its share in it.
class DoughnutElevation : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DoughnutElevation"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
