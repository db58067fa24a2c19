#pragma once

#include "model/sample_view.h"

// Five dated down times with two-line date-and-time labels.
class DateTimeCategoryLabel : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DateTimeCategoryLabel"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
