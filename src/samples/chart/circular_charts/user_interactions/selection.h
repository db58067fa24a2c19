#pragma once

#include "model/sample_view.h"

// A pie whose slices are selected by a tap.
class CircularSelection : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CircularSelection"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
