#pragma once

#include "model/sample_view.h"

// Four vehicle lines whose legend items are the vehicle's picture and the series name.
class LegendCustomized : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LegendCustomized"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
