/*
 * Gives the stacked area sample its class name and a factory for its state.
 */
#pragma once

#include "model/sample_view.h"

// Four stacked areas over years.
class StackedAreaChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StackedAreaChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
