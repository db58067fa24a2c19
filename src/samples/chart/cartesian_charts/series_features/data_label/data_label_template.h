#pragma once

#include "model/sample_view.h"

// Five networks' usage as columns whose labels are a picture over the percentage.
class DataLabelTemplate : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DataLabelTemplate"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
