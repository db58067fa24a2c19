#pragma once

#include "model/sample_view.h"

// Accumulation/distribution from the prices and volumes, on its own axis of compact numbers.
class AdIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AdIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
