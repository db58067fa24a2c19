#pragma once

#include "model/sample_view.h"

// Bars painted by a custom segment that lays an image pattern over each bar.
class BarCustomization : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BarCustomization"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
