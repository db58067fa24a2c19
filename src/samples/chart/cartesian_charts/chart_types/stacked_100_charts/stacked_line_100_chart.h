#pragma once

#include "model/sample_view.h"

// Four lines stacked as shares of each category.
class StackedLine100Chart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StackedLine100Chart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
