#pragma once

#include "model/sample_view.h"

// Four stacked lines with a trackball.
class StackedLineChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StackedLineChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
