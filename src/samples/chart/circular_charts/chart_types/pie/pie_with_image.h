#pragma once

#include "model/sample_view.h"

// A pie whose slices are filled with fruit images.
class PieImageShader : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PieImageShader"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
