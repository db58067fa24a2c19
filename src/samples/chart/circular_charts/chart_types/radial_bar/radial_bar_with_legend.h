/*
 * Declares a sample view that reports its class name and hands its behaviour to the state made by
 * createState.
 */
#pragma once

#include "model/sample_view.h"

// Radial bars with their legend.
class RadialBarAngle : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("RadialBarAngle"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
