/*
 * Declares a sample view that names itself HiloChart and creates the state behind it.
 */
#pragma once

#include "model/sample_view.h"

// Weekly highs and lows.
class HiloChart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("HiloChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
