#pragma once

#include "model/sample_view.h"

// Four areas stacked as shares of each year.
class StackedArea100Chart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StackedArea100Chart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
