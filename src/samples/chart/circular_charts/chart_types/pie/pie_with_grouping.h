#pragma once

#include "model/sample_view.h"

// A pie whose small slices are grouped into one.
class PieGrouping : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PieGrouping"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
