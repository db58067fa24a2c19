/*
 * Declares the sample's widget class, whose chart is described by the state createState returns.
 */
#pragma once

#include "model/sample_view.h"

// A funnel with its legend.
class FunnelLegend : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("FunnelLegend"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
