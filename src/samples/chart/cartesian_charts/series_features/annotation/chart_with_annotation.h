#pragma once

#include "model/sample_view.h"

// Four networks' usage as columns with a pie of the same numbers above them.
class AnnotationWatermark : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnnotationWatermark"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
