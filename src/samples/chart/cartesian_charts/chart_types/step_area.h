#pragma once

#include "model/sample_view.h"

// Two step areas with a title and a legend.
class StepArea : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StepArea"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
