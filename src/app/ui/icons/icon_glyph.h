#pragma once

#include <QPalette>
#include <QWidget>

// One icon of the icon font, size × size, drawn in a colour of the widget's palette at each
// paint: it follows a change of theme without being built again.
class IconGlyph : public QWidget {
  Q_OBJECT
 public:
  IconGlyph(char32_t codePoint, int size, QPalette::ColorRole role = QPalette::WindowText, QWidget* parent = nullptr);

  char32_t codePoint() const { return codePoint_; }
  // The colour it draws in now.
  QColor color() const { return palette().color(role_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t codePoint_;
  QPalette::ColorRole role_;
};
