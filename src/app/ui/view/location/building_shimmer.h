#pragma once

#include <QWidget>

// The building information's loading placeholder: a one-row property table under the shimmer.
class BuildingShimmer : public QWidget {
  Q_OBJECT
 public:
  explicit BuildingShimmer(QWidget* parent = nullptr);
};
