#pragma once

#include "model/sample_view.h"

// Two splines over months, with markers.
class SplineDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SplineDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
