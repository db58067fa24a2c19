#pragma once

#include "model/sample_view.h"

// Two column series sharing three category slots by position.
class CategoryIndexed : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CategoryIndexed"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
