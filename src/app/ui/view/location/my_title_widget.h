#pragma once

#include <QLabel>

// A card's title line, bold 12 pt, slightly indented.
class MyTitleWidget : public QLabel {
  Q_OBJECT
 public:
  explicit MyTitleWidget(const QString& title, QWidget* parent = nullptr);
};
