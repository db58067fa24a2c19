#pragma once

#include "model/sample_view.h"

// A funnel with its labels outside.
class FunnelSmartLabels : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("FunnelSmartLabels"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
