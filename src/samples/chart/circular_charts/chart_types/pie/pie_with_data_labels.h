#pragma once

#include "model/sample_view.h"

// A pie with its labels outside on curved connectors.
class PieDataLabels : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PieDataLabels"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
