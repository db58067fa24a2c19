#pragma once

#include "model/sample_view.h"

// Two lines of yearly prices from a list the state makes.
class LocalData : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LocalData"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
