#pragma once

#include <QLabel>

// A card's subtitle line, 10 pt, slightly indented.
class MySubTitleWidget : public QLabel {
  Q_OBJECT
 public:
  explicit MySubTitleWidget(const QString& title, QWidget* parent = nullptr);
};
