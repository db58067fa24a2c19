#include "app/ui/theme/apptheme.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>

#include "app/ui/theme/mytheme.h"
#include "ui/drop_down_wheel_guard.h"

ThemeData AppTheme::lightTheme(const MyTheme& theme) {
  const QColor accent = theme.currentColor();
  ThemeData data = ThemeData::fromSeed(accent, false, accent);
  data.cardColors = cardGradientColors(theme, data);
  return data;
}

ThemeData AppTheme::darkTheme(const MyTheme& theme) {
  const QColor accent = theme.currentColor();
  ThemeData data = ThemeData::fromSeed(accent, true, accent);
  data.cardColors = cardGradientColors(theme, data);
  return data;
}

ThemeMode AppTheme::themeMode(const MyTheme& theme) {
  if (theme.useSystemTheme()) return ThemeMode::System;
  return theme.isDarkMode() ? ThemeMode::Dark : ThemeMode::Light;
}

ThemeData AppTheme::currentThemeData(const MyTheme& theme) {
  switch (themeMode(theme)) {
    case ThemeMode::Dark: return darkTheme(theme);
    case ThemeMode::Light: return lightTheme(theme);
    case ThemeMode::System: break;
  }
  return platformPrefersDark() ? darkTheme(theme) : lightTheme(theme);
}

bool AppTheme::platformPrefersDark() {
  // Qt 6.4 has no colour-scheme query; judge the palette the platform gave, read
  // once, before apply() first replaces it.
  static const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
  return dark;
}

void AppTheme::apply(const ThemeData& data, QApplication& app) {
  platformPrefersDark();
  // Only before the first style sheet: after it style() is the sheet's wrapper,
  // nameless, around the Fusion style set here.
  if (app.styleSheet().isEmpty() && app.style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
    QApplication::setStyle(QStringLiteral("Fusion"));
  app.setPalette(data.palette());
  app.setStyleSheet(data.styleSheet());
  // How every drop-down takes the wheel belongs with how it looks: set once, here.
  ui::DropDownWheelGuard::install(app);
}

QList<QColor> AppTheme::cardGradientColors(const MyTheme& theme, const ThemeData& data) {
  return data.dark ? theme.cardGradient() : QList<QColor>{QColor(Qt::white), data.canvas};
}

QList<QColor> AppTheme::bottomGradientColors(const MyTheme& theme, const ThemeData& data) {
  return data.dark ? theme.bottomGradient() : QList<QColor>{QColor(Qt::white), data.canvas};
}

QLinearGradient AppTheme::diagonalGradient(const QList<QColor>& colors, const QRectF& rect) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
  const qsizetype n = colors.size();
  for (qsizetype i = 0; i < n; ++i) gradient.setColorAt(n == 1 ? 0.0 : double(i) / double(n - 1), colors.at(i));
  return gradient;
}
