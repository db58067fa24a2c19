#pragma once

#include "model/sample_view.h"

// Two step lines of a transposed chart, with markers.
class StepLineVertical : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StepLineVertical"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
