#pragma once

#include "model/sample_view.h"

// A pie whose first slice is pulled out.
class PieDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PieDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
