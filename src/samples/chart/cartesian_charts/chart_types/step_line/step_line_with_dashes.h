/*
 * Declares a sample view whose chart and records live in the state it creates.
 */
#pragma once

#include "model/sample_view.h"

// Four dashed step lines.
class StepLineDashed : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StepLineDashed"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
