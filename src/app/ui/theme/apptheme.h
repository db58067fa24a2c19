#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QRectF>

#include "app/ui/theme/theme_data.h"

class MyTheme;
class QApplication;

enum class ThemeMode { System, Light, Dark };

// The application's themes, made from the user's choices in MyTheme.
class AppTheme {
 public:
  // Seeded from currentColor(); icon colour = currentColor().
  static ThemeData lightTheme(const MyTheme& theme);
  static ThemeData darkTheme(const MyTheme& theme);
  // System while the follow-system flag is set, else Dark while dark mode is on, else Light.
  static ThemeMode themeMode(const MyTheme& theme);
  // The theme the mode selects; System follows platformPrefersDark().
  static ThemeData currentThemeData(const MyTheme& theme);
  static bool platformPrefersDark();

  // Palette, style sheet and the Fusion style, which draws with the palette; and the guard that
  // keeps the wheel from changing a drop-down the user has not chosen.
  static void apply(const ThemeData& data, QApplication& app);
  static void apply(const MyTheme& theme, QApplication& app) { apply(currentThemeData(theme), app); }

  // Colours of a gradient card or bottom-sheet panel: the holder's table entry in
  // a dark theme, white to the canvas colour in a light one.
  static QList<QColor> cardGradientColors(const MyTheme& theme, const ThemeData& data);
  static QList<QColor> bottomGradientColors(const MyTheme& theme, const ThemeData& data);
  // Evenly spaced stops from the top left to the bottom right of rect.
  static QLinearGradient diagonalGradient(const QList<QColor>& colors, const QRectF& rect);
};
