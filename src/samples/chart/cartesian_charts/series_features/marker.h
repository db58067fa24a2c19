#pragma once

#include "model/sample_view.h"

// Vehicles at a toll gate: three lines with pentagon, triangle and rectangle markers.
class MarkerDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("MarkerDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
