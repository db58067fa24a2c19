#pragma once

#include "model/sample_view.h"

// A doughnut whose segments take their records' colours.
class DoughnutCustomization : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DoughnutCustomization"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
