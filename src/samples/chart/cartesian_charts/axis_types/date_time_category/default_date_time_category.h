#pragma once

#include "model/sample_view.h"

// Six dated values on a date-time-category axis.
class DateTimeCategoryDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DateTimeCategoryDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
