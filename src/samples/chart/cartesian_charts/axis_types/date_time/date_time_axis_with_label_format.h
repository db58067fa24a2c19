#pragma once

#include "model/sample_view.h"

// Fifteen dated magnitudes with numeric date labels every two months.
class DateTimeLabel : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DateTimeLabel"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
