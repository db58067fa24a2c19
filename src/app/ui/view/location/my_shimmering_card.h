#pragma once

#include <QWidget>

// The loading placeholder of a drill-down card: a card's shapes under the shimmer.
class MyShimmeringCard : public QWidget {
  Q_OBJECT
 public:
  explicit MyShimmeringCard(QWidget* parent = nullptr);
};
