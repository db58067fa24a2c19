#pragma once

#include "model/sample_view.h"

// Four stacked fruit areas under a framed, semi-transparent legend whose items wrap and toggle.
class CartesianLegendOptions : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CartesianLegendOptions"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
