#pragma once

#include "model/sample_view.h"

// Three years of values for five countries as columns; a tap selects one, and every change of the
// selection builds the screen anew.
class SelectionIndex : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SelectionIndex"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
