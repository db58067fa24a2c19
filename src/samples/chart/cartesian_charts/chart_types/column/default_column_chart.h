/*
 * Declares a sample view that reports a fixed class name and supplies its state.
 */
#pragma once

#include "model/sample_view.h"

// The default column chart.
class ColumnDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ColumnDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
