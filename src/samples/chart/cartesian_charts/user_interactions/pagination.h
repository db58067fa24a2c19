#pragma once

#include "model/sample_view.h"

// A five-day forecast of six readings a day, one day at a time: a weather header, the day's
// readings, and a segmented control of the days; a swipe over the plot moves a day on or back.
class Pagination : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("Pagination"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
