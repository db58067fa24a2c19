#pragma once

#include "model/sample_view.h"

// Draws the invoice as a PDF/A-1B, -2B or -3B document with an embedded TrueType font.
class ConformancePdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ConformancePdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
