#pragma once

#include "model/sample_view.h"

// Six random values on a date-time axis stepped by years.
class IntervalType : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("IntervalType"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
