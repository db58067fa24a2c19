#pragma once

#include "model/sample_view.h"

// Radial bars with small charts as legend items.
class RadialBarCustomized : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("RadialBarCustomized"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
