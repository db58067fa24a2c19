#pragma once

#include "model/sample_view.h"

// A monthly exchange rate with a large currency watermark.
class AnnotationDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnnotationDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
