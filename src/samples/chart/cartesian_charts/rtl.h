#pragma once

#include "model/sample_view.h"

// Winter medal counts as columns, laid out right to left: inversed categories, values on the right.
class RTLModeChart : public DirectionalitySampleView {
 public:
  using DirectionalitySampleView::DirectionalitySampleView;
  QString sampleClassName() const override { return QStringLiteral("RTLModeChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
