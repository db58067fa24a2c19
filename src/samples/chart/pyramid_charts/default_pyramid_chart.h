/*
 * Declares a chart sample view: its class name as a string, and a factory for its state.
 */
#pragma once

#include "model/sample_view.h"

// A pyramid with labels inside.
class PyramidDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PyramidDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
