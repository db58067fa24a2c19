#pragma once

#include "model/sample_view.h"

// A doughnut that can be exported as an image.
class ExportCircular : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ExportCircular"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
