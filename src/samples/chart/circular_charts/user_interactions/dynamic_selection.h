/*
 * Declares a sample view that gives its class name and leaves the chart to the state made by
 * createState.
 */
#pragma once

#include "model/sample_view.h"

// A pie with a selection-changed handler.
class DynamicCircularSelection : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DynamicCircularSelection"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
