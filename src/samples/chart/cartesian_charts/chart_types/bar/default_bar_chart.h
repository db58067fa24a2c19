/*
 * Gives the sample its class name and creates the state that builds its chart.
 */
#pragma once

#include "model/sample_view.h"

// Three bar series.
class BarDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BarDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
