/*
 * Keeps the user's look in memory, loaded once from the settings box, and resolves it to colours
 * on request. The switch methods write to the box first, then update the members, then signal, so
 * that slots read the new state. Stored names, hues and table positions are taken as they are; the
 * lookups replace those that match nothing with a default each time they are asked.
 */
#include "app/ui/theme/mytheme.h"

#include <array>
#include <utility>

#include <boxstore/box.h>

#include "app/ui/theme/settings_values.h"

namespace {

constexpr QRgb kGrey850 = 0xFF303030;
constexpr QRgb kGrey900 = 0xFF212121;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kTeal400 = 0xFF1DE9B6;
constexpr QRgb kLightBlue400 = 0xFF00B0FF;

// One row of the accent table. The order of the shades must match the positions shadeIndex()
// returns.
struct Accent {
  const char* name;
  std::array<QRgb, 4> shades;  // A100, A200, A400, A700
};

// Accent shades of the Material Design 2014 palette.
constexpr std::array<Accent, 16> kAccents{{
    {"Red", {0xFFFF8A80, 0xFFFF5252, 0xFFFF1744, 0xFFD50000}},
    {"Teal", {0xFFA7FFEB, 0xFF64FFDA, 0xFF1DE9B6, 0xFF00BFA5}},
    {"Light Blue", {0xFF80D8FF, 0xFF40C4FF, 0xFF00B0FF, 0xFF0091EA}},
    {"Yellow", {0xFFFFFF8D, 0xFFFFFF00, 0xFFFFEA00, 0xFFFFD600}},
    {"Orange", {0xFFFFD180, 0xFFFFAB40, 0xFFFF9100, 0xFFFF6D00}},
    {"Blue", {0xFF82B1FF, 0xFF448AFF, 0xFF2979FF, 0xFF2962FF}},
    {"Cyan", {0xFF84FFFF, 0xFF18FFFF, 0xFF00E5FF, 0xFF00B8D4}},
    {"Lime", {0xFFF4FF81, 0xFFEEFF41, 0xFFC6FF00, 0xFFAEEA00}},
    {"Pink", {0xFFFF80AB, 0xFFFF4081, 0xFFF50057, 0xFFC51162}},
    {"Green", {0xFFB9F6CA, 0xFF69F0AE, 0xFF00E676, 0xFF00C853}},
    {"Amber", {0xFFFFE57F, 0xFFFFD740, 0xFFFFC400, 0xFFFFAB00}},
    {"Indigo", {0xFF8C9EFF, 0xFF536DFE, 0xFF3D5AFE, 0xFF304FFE}},
    {"Purple", {0xFFEA80FC, 0xFFE040FB, 0xFFD500F9, 0xFFAA00FF}},
    {"Deep Orange", {0xFFFF9E80, 0xFFFF6E40, 0xFFFF3D00, 0xFFDD2C00}},
    {"Deep Purple", {0xFFB388FF, 0xFF7C4DFF, 0xFF651FFF, 0xFF6200EA}},
    {"Light Green", {0xFFCCFF90, 0xFFB2FF59, 0xFF76FF03, 0xFF64DD17}},
}};

// Maps a hue to its position in Accent::shades, so 400 gives 2. The -1 for other hues must be
// caught before indexing, as getColor() does.
int shadeIndex(int hue) {
  switch (hue) {
    case 100: return 0;
    case 200: return 1;
    case 400: return 2;
    case 700: return 3;
    default: return -1;
  }
}

// The alpha byte counts here: 0xFF303030 is opaque, while 0x00303030 would be fully transparent.
QList<QColor> colors(std::initializer_list<QRgb> rgbs) {
  QList<QColor> list;
  for (QRgb rgb : rgbs) list.append(QColor::fromRgba(rgb));
  return list;
}

}  // namespace

MyTheme::MyTheme(std::shared_ptr<boxstore::Box> settingsBox, QObject* parent)
    : QObject(parent), box_(std::move(settingsBox)) {
  Q_ASSERT(box_);
  darkMode_ = settingBool(*box_, kDarkModeKey, kDefaultDarkMode);
  useSystemTheme_ = settingBool(*box_, kUseSystemThemeKey, kDefaultUseSystemTheme);
  colorName_ = settingText(*box_, kThemeColorKey, kDefaultThemeColor);
  colorHue_ = settingInt(*box_, kColorHueKey, kDefaultColorHue);
  cardGrad_ = settingInt(*box_, kCardGradKey, kDefaultCardGrad);
  bottomGrad_ = settingInt(*box_, kBottomGradKey, kDefaultBottomGrad);

  // The box stores only a position in these tables, so reordering the entries would change the
  // look of users who have one saved. Entries hold two or three colours, so callers must go by the
  // size of the list.
  bottomGradients_ = {
      colors({kGrey850, kGrey900, kBlack}),
      colors({kGrey900, kGrey900, kBlack}),
      colors({kGrey900, kBlack}),
      colors({kGrey900, kBlack, kBlack}),
      colors({kBlack, kBlack}),
  };
  cardGradients_ = {
      colors({kGrey850, kGrey850, kGrey900}),
      colors({kGrey850, kGrey900, kGrey900}),
      colors({kGrey850, kGrey900, kBlack}),
      colors({kGrey900, kGrey900, kBlack}),
      colors({kGrey900, kBlack}),
      colors({kGrey900, kBlack, kBlack}),
      colors({kBlack, kBlack}),
  };
}

QList<QColor> MyTheme::cardGradient() const {
  // value() covers a negative or too large index, but at() needs the default itself to exist: with
  // kDefaultCardGrad at 4, the table must keep at least five entries.
  return cardGradients_.value(cardGrad_, cardGradients_.at(kDefaultCardGrad));
}

QList<QColor> MyTheme::bottomGradient() const {
  // By the same rule this table needs at least four entries, since its default is 3.
  return bottomGradients_.value(bottomGrad_, bottomGradients_.at(kDefaultBottomGrad));
}

const QStringList& MyTheme::colorNames() {
  static const QStringList names = [] {
    QStringList list;
    for (const Accent& accent : kAccents) list.append(QString::fromLatin1(accent.name));
    return list;
  }();
  return names;
}

// Names match exactly, including case. "Red" with 700 takes shade 3, 0xFFD50000; "Red" with 300
// has no shade and gets the fallback of the current mode.
QColor MyTheme::getColor(const QString& name, int hue) const {
  if (name == QLatin1String("White")) return QColor::fromRgba(kWhite);
  const int shade = shadeIndex(hue);
  if (shade >= 0) {
    for (const Accent& accent : kAccents) {
      if (name == QLatin1String(accent.name)) return QColor::fromRgba(accent.shades[size_t(shade)]);
    }
  }
  return QColor::fromRgba(darkMode_ ? kTeal400 : kLightBlue400);
}

void MyTheme::switchTheme(bool isDark) {
  // The follow-system flag is cleared along with the choice, since AppTheme::themeMode() tests it
  // first and would otherwise go on ignoring the dark mode value.
  box_->putAll({{kDarkModeKey, isDark}, {kUseSystemThemeKey, false}});
  darkMode_ = isDark;
  useSystemTheme_ = false;
  emit changed();
}

void MyTheme::switchColor(const QString& name, int hue) {
  box_->putAll({{kThemeColorKey, name}, {kColorHueKey, hue}});
  colorName_ = name;
  colorHue_ = hue;
  emit changed();
}
