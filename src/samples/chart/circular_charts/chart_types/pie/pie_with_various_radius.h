#pragma once

#include "model/sample_view.h"

// A pie whose slices have radii of their own.
class PieRadius : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PieRadius"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
