#pragma once

#include "model/sample_view.h"

// 48 monthly values on a date-time axis, with a trackball.
class DateTimeDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DateTimeDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
