/*
 * Defines a view that reports its own class name and creates the state that builds its chart.
 */
#pragma once

#include "model/sample_view.h"

// Eight daily temperatures, labels in degrees.
class LabelCustomization : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LabelCustomization"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
