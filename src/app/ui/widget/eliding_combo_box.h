#pragma once

#include <QComboBox>

// A drop-down whose current text ends in an ellipsis where its box is too narrow; the stock
// one clips it, which in a small window cut the first letters off a right-aligned prompt.
class ElidingComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
