#pragma once

#include "model/sample_view.h"

// Three stacked bars, one of them below zero.
class StackedBarChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StackedBarChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
