#pragma once

#include "model/sample_view.h"

// A pyramid of populations with its labels outside.
class PyramidSmartLabels : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PyramidSmartLabels"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
