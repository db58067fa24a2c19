#pragma once

#include "model/sample_view.h"

// Yearly fuel prices on a date-time axis whose end labels are shifted.
class EdgeLabel : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("EdgeLabel"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
