#pragma once

#include "model/sample_view.h"

// A line painted in three value bands, with a trackball and a band legend.
class LineZone : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LineZone"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
