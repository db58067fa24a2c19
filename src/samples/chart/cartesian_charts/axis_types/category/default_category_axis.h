#pragma once

#include "model/sample_view.h"

// Eight countries' columns, each in its own colour and labelled with its value.
class CategoryDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CategoryDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
