#pragma once

#include "model/sample_view.h"

// An exploded pie with a word in its centre.
class CircularFloatingLegend : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CircularFloatingLegend"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
