#pragma once

#include "model/sample_view.h"

// A doughnut filled with a sweep gradient.
class DoughnutGradient : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DoughnutGradient"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
