#pragma once

#include "model/sample_view.h"

// Rainy days and rainfall over six months, exported as a PNG image (shown on a page of its own)
// or as a one-page PDF document (saved and opened).
class Export : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("Export"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
