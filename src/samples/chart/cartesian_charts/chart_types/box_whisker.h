#pragma once

#include "model/sample_view.h"

// A box-and-whisker chart of six categories.
class BoxWhisker : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BoxWhisker"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
