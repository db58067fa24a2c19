#pragma once

#include "model/sample_view.h"

// Monthly high and low temperatures, months grouped into seasons and a year.
class MultiLevelLabelsSample : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("MultiLevelLabelsSample"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
