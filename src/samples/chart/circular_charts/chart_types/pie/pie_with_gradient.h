#pragma once

#include "model/sample_view.h"

// A pie filled with a sweep gradient.
class PieGradient : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PieGradient"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
