#pragma once

#include <QList>
#include <QString>

class GradientCard;
class QLabel;
class QWidget;

// The pieces a settings group is made of.
class SettingGroup {
 public:
  // A group title: accent colour, bold, at the end of the line.
  static QLabel* title(const QString& text, QWidget* parent);
  // A card named `name` holding `rows` one below the other.
  static GradientCard* card(const QString& name, const QList<QWidget*>& rows);
};
