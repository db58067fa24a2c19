#pragma once

#include "model/sample_view.h"

// A doughnut whose segments move out when tapped.
class DoughnutDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DoughnutDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
