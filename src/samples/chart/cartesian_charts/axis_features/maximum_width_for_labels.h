#pragma once

#include "model/sample_view.h"

// Five skyscrapers' heights with labels limited to 80 logical pixels.
class ChartMaximumLabelWidth : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ChartMaximumLabelWidth"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
