#pragma once

#include <memory>

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

namespace boxstore {
class Box;
}

// The user's look: dark mode, follow-system flag, accent colour and the gradient
// tables of cards and bottom sheets, kept in the untyped "settings" box. Every
// change is stored before changed() fires, so the next start looks the same.
class MyTheme : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kDarkModeKey = "darkMode";
  static constexpr const char* kUseSystemThemeKey = "useSystemTheme";
  static constexpr const char* kThemeColorKey = "themeColor";
  static constexpr const char* kColorHueKey = "colorHue";
  static constexpr const char* kCardGradKey = "cardGrad";
  static constexpr const char* kBottomGradKey = "bottomGrad";

  static constexpr bool kDefaultDarkMode = true;
  static constexpr bool kDefaultUseSystemTheme = false;
  static constexpr const char* kDefaultThemeColor = "Teal";
  static constexpr int kDefaultColorHue = 400;
  static constexpr int kDefaultCardGrad = 4;
  static constexpr int kDefaultBottomGrad = 3;

  // The settings box must be open.
  explicit MyTheme(std::shared_ptr<boxstore::Box> settingsBox, QObject* parent = nullptr);

  bool isDarkMode() const { return darkMode_; }
  bool useSystemTheme() const { return useSystemTheme_; }
  QString colorName() const { return colorName_; }
  int colorHue() const { return colorHue_; }
  int cardGrad() const { return cardGrad_; }
  int bottomGrad() const { return bottomGrad_; }

  const QList<QList<QColor>>& bottomGradients() const { return bottomGradients_; }
  const QList<QList<QColor>>& cardGradients() const { return cardGradients_; }
  // The entries at the held indexes; an index outside its table gives the default entry.
  QList<QColor> cardGradient() const;
  QList<QColor> bottomGradient() const;

  // The 16 colour names, in the order of the colour table.
  static const QStringList& colorNames();
  // Accent shade A100/A200/A400/A700 of a named colour; "White" is white for any
  // hue; any other name, or a hue other than 100, 200, 400 and 700, gives the
  // fallback: Teal 400 in dark mode, Light Blue 400 in light mode.
  QColor getColor(const QString& name, int hue) const;
  QColor currentColor() const { return getColor(colorName_, colorHue_); }

  // Stores "darkMode" = isDark and "useSystemTheme" = false, then notifies.
  void switchTheme(bool isDark);
  // Stores "themeColor" and "colorHue", then notifies.
  void switchColor(const QString& name, int hue);

 signals:
  void changed();

 private:
  std::shared_ptr<boxstore::Box> box_;
  bool darkMode_ = kDefaultDarkMode;
  bool useSystemTheme_ = kDefaultUseSystemTheme;
  QString colorName_ = kDefaultThemeColor;
  int colorHue_ = kDefaultColorHue;
  int cardGrad_ = kDefaultCardGrad;
  int bottomGrad_ = kDefaultBottomGrad;
  QList<QList<QColor>> bottomGradients_;
  QList<QList<QColor>> cardGradients_;
};
