#pragma once

#include "model/sample_view.h"

// Four stacked lines of expenses with a trackball whose tooltips the sample draws.
class TrackballTemplate : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("TrackballTemplate"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
