#pragma once

#include "model/sample_view.h"

// A pie whose outside labels move aside from each other.
class PieSmartDataLabels : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PieSmartDataLabels"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
