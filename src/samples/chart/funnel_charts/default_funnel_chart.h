/*
 * Declares the sample's widget class; createState passes ownership of a new state to its caller.
 */
#pragma once

#include "model/sample_view.h"

// A funnel with labels inside.
class FunnelDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("FunnelDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
