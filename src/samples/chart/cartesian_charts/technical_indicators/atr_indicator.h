#pragma once

#include "model/sample_view.h"

// The average true range on its own axis.
class ATRIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ATRIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
