#pragma once

#include "model/sample_view.h"

// Six people's scores with the category labels between the ticks.
class CategoryTicks : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CategoryTicks"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
