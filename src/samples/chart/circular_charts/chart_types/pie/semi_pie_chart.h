#pragma once

#include "model/sample_view.h"

// A pie over the top half of a circle.
class SemiPieChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SemiPieChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
