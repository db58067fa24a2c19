#pragma once

#include "model/sample_view.h"

// Weekly prices as high-low-open-close marks, with a trackball.
class HiloOpenCloseChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("HiloOpenCloseChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
