/*
 * Gives the stacked column sample its class name and a factory for its state.
 */
#pragma once

#include "model/sample_view.h"

// Four stacked columns per quarter.
class StackedColumnChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StackedColumnChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
