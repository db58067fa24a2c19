#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

// A round swatch of the colour sheet; the current colour carries a check mark.
class ColorSwatch : public QAbstractButton {
  Q_OBJECT

 public:
  ColorSwatch(const QString& name, int hue, const QColor& color, bool selected, int size, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  bool selected_;
};
