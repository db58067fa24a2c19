/*
 * Declares the view that reports its class name and creates the state behind the radial bars.
 */
#pragma once

#include "model/sample_view.h"

// Radial bars with labels.
class RadialBarDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("RadialBarDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
