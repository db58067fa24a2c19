#pragma once

#include "model/sample_view.h"

// Six countries' growth as columns, two of them without a value.
class EmptyPoints : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("EmptyPoints"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
