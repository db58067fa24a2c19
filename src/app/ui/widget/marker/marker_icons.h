#pragma once

#include <QByteArray>
#include <QColor>

// The three marker images of the building map, 60 × 60 PNG each; empty until initialize().
class MarkerIcons {
 public:
  static QByteArray red;
  static QByteArray green;
  static QByteArray yellow;

  // Makes the three icons once; later calls keep them.
  static void initialize();

 private:
  static QByteArray createCustomMarkerIcon(const QColor& color);
};
