/*
 * Declares the view that reports its class name and creates the state building the chart.
 */
#pragma once

#include "model/sample_view.h"

// Two overlapping areas over years.
class AreaDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AreaDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
