#pragma once

#include "model/sample_view.h"

// Temperatures in °C as columns and in °F as a line on a second axis.
class MultipleAxis : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("MultipleAxis"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
