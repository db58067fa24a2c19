#pragma once

#include "model/sample_view.h"

// A spline area that grows by four points, a second after a swipe at the end of its x range; the
// window shown stays where it was, so the user pans on into the new points.
class InfiniteScrolling : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("InfiniteScrolling"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
