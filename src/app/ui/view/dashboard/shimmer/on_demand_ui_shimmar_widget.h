#pragma once

#include "ui/shimmer.h"

// The card of a notification whose report is being refreshed: an empty card about 300 high under
// a light-grey shimmer.
class OnDemandUiShimmarWidget : public ui::Shimmer {
  Q_OBJECT
 public:
  explicit OnDemandUiShimmarWidget(QWidget* parent = nullptr);
};
