#pragma once

#include "model/sample_view.h"

// A year's income and costs as a waterfall with its sums.
class WaterFall : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("WaterFall"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
