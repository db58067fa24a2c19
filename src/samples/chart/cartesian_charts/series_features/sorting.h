#pragma once

#include "model/sample_view.h"

// Five skyscrapers as bars, with a sort field and no sort order.
class SortingDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SortingDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
