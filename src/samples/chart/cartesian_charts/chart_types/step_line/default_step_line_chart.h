/*
 * Declares a sample view that names itself and leaves its data and chart to its state.
 */
#pragma once

#include "model/sample_view.h"

// Two step lines over years.
class StepLineDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StepLineDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
