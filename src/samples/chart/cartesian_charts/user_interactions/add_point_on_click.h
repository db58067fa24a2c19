#pragma once

#include "model/sample_view.h"

// A line through five points; every touch or click released on the chart appends a point where it
// ended, and a refresh button brings back the five.
class InteractiveChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("InteractiveChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
