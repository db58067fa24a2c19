/*
 * Declares a sample view that reports its class name and hands out its state through createState.
 */
#pragma once

#include "model/sample_view.h"

// Monthly temperature ranges as columns.
class RangeColumnDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("RangeColumnDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
