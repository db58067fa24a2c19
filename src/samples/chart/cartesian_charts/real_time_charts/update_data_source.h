#pragma once

#include "model/sample_view.h"

// Five columns with data labels; a refresh button gives all five new random heights.
class UpdateDataSource : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("UpdateDataSource"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
