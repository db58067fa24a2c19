#pragma once

#include "model/sample_view.h"

// A long random line over monthly dates with a crosshair and its axis tooltips.
class DefaultCrossHair : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DefaultCrossHair"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
