#pragma once

#include "model/sample_view.h"

// The heights of five skyscrapers as bars; a tap on a bar, a data label or an axis label opens the
// building's page.
class NavigationWithEvents : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("NavigationWithEvents"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
