/*
 * Derives a colour scheme from one seed colour and turns it into a Qt palette and style sheet. The
 * seed is converted from sRGB to CIE LCh; fromSeed() then picks a chroma and tone for each role,
 * and tone() converts back, giving up chroma where the screen cannot show it. The same conversion
 * lets legibleOn() shift a colour's tone until it stands out from its background. fromSeed()
 * leaves cardColors alone, so they must be set before styleSheet() if the accent text is to be
 * checked against the cards.
 */
#include "app/ui/theme/theme_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// The polar form of Lab: l runs from 0 for black to 100 for white, and c is the distance from
// grey.
struct Lch {
  double l, c, h;  // h in degrees
};

// CIE Lab with the D65 white point.
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;
// Where the cube root of Lab gives way to a straight line near black. labF() compares with its
// cube, about 0.008856, because its input is not yet rooted.
constexpr double kEps = 6.0 / 29.0;

// Undoes the sRGB transfer curve, so that mixing and luminance work on light itself: 0.5 becomes
// about 0.214.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double toGamma(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055; }
double labF(double t) { return t > kEps * kEps * kEps ? std::cbrt(t) : t / (3 * kEps * kEps) + 4.0 / 29.0; }
double labFInv(double t) { return t > kEps ? t * t * t : 3 * kEps * kEps * (t - 4.0 / 29.0); }

Lch toLch(const QColor& color) {
  const double r = toLinear(color.redF()), g = toLinear(color.greenF()), b = toLinear(color.blueF());
  const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  const double fx = labF(x / kXn), fy = labF(y / kYn), fz = labF(z / kZn);
  const double l = 116 * fy - 16, a = 500 * (fx - fy), bb = 200 * (fy - fz);
  double h = std::atan2(bb, a) * 180 / std::numbers::pi;
  // atan2 gives -180 to 180 degrees; -30 becomes 330.
  if (h < 0) h += 360;
  return {l, std::hypot(a, bb), h};
}

// Linear-light RGB of an LCh colour; may lie outside 0..1.
std::array<double, 3> linearRgb(double l, double c, double hDeg) {
  const double h = hDeg * std::numbers::pi / 180;
  // Reverses toLch(): c times the cosine and sine of the hue are Lab's a and b again.
  const double fy = (l + 16) / 116, fx = fy + c * std::cos(h) / 500, fz = fy - c * std::sin(h) / 200;
  const double x = kXn * labFInv(fx), y = kYn * labFInv(fy), z = kZn * labFInv(fz);
  return {3.2404542 * x - 1.5371385 * y - 0.4985314 * z, -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
          0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}

// The tolerance absorbs the rounding in the matrices, which puts the red of pure white at about
// 1.00000006.
bool inGamut(const std::array<double, 3>& rgb) {
  return std::all_of(rgb.begin(), rgb.end(), [](double v) { return v >= -1e-7 && v <= 1 + 1e-7; });
}

}  // namespace

// Hue and tone are kept and only chroma gives way, so roles built on tone differences keep their
// contrast even for a vivid seed.
QColor ThemeData::tone(double hue, double chroma, double tone) {
  const double l = std::clamp(tone, 0.0, 100.0);
  double c = std::max(chroma, 0.0);
  if (!inGamut(linearRgb(l, c, hue))) {
    // Bisect the largest chroma the gamut holds at this tone.
    double lo = 0, hi = c;
    // lo is the largest chroma known to fit, starting at grey, and hi one that does not. After 24
    // halvings a range of 48 is down to about 0.000003, and lo is used because it lies inside.
    for (int i = 0; i < 24; ++i) {
      const double mid = (lo + hi) / 2;
      (inGamut(linearRgb(l, mid, hue)) ? lo : hi) = mid;
    }
    c = lo;
  }
  const auto rgb = linearRgb(l, c, hue);
  // 8 bits per channel, as the colour is drawn.
  auto channel = [](double linear) { return int(std::lround(std::clamp(toGamma(linear), 0.0, 1.0) * 255)); };
  return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

// The WCAG contrast ratio, from 1 for equal colours to 1.05 / 0.05 = 21 for black and white. The
// order of the arguments does not matter, and alpha is ignored.
double ThemeData::contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    return 0.2126 * toLinear(c.redF()) + 0.7152 * toLinear(c.greenF()) + 0.0722 * toLinear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ThemeData::legibleOn(const QColor& color, const QColor& background, double ratio) {
  const QColor opaque = color.toRgb();
  if (contrast(opaque, background) >= ratio) return color;
  const Lch c = toLch(opaque);
  // A light background calls for a darker colour, a dark one for a lighter.
  const bool darken = toLch(background.toRgb()).l >= 50;
  // Contrast grows steadily as the tone moves away from the background's: bisect the tone
  // nearest the colour's own that reaches the ratio (black or white at the far end).
  double near = c.l, far = darken ? 0.0 : 100.0;
  // If even black or white misses the ratio, near = far skips the search and that extreme is the
  // result.
  if (contrast(tone(c.h, c.c, far), background) < ratio) near = far;
  // From here far reaches the ratio and near does not, and each halving keeps it so; the result is
  // therefore taken from far. Sixteen steps cut a span of 100 tones to about 0.0015.
  for (int i = 0; i < 16 && near != far; ++i) {
    const double mid = (near + far) / 2;
    (contrast(tone(c.h, c.c, mid), background) >= ratio ? far : near) = mid;
  }
  QColor legible = tone(c.h, c.c, far);
  // tone() returns an opaque colour, so the caller's alpha is put back.
  legible.setAlpha(color.alpha());
  return legible;
}

QColor ThemeData::accentText() const {
  // The page and the card stops lie on one side of the tone scale, so moving away from one never
  // brings the colour closer to another: a second pass only confirms the first.
  QColor text = legibleOn(iconColor, background);
  for (int pass = 0; pass < 2; ++pass)
    for (const QColor& behind : cardColors) text = legibleOn(text, behind);
  return text;
}

ThemeData ThemeData::fromSeed(const QColor& seed, bool dark, const QColor& iconColor) {
  const Lch s = toLch(seed.toRgb());
  // The hue of a near-grey seed is little more than rounding noise, so the other roles get no
  // chroma at all instead of a random tint.
  const bool achromatic = s.c < 4;
  // A pale seed is strengthened: chroma 20 becomes 48, while 90 stays 90 until tone() limits it.
  const double primaryC = achromatic ? s.c : std::max(s.c, 48.0);
  const double secondaryC = achromatic ? 0 : 16, tertiaryC = achromatic ? 0 : 24;
  const double neutralC = achromatic ? 0 : 4, variantC = achromatic ? 0 : 8;
  // The tertiary hue lies 60 degrees further round the circle: 330 gives 30.
  const double h = s.h, th = std::fmod(s.h + 60, 360);
  auto p = [&](double t) { return tone(h, primaryC, t); };
  auto sec = [&](double t) { return tone(h, secondaryC, t); };
  auto ter = [&](double t) { return tone(th, tertiaryC, t); };
  auto n = [&](double t) { return tone(h, neutralC, t); };
  auto nv = [&](double t) { return tone(h, variantC, t); };
  // The pair of tones for light and dark.
  auto pick = [dark](double light, double darkTone) { return dark ? darkTone : light; };

  ThemeData d;
  d.dark = dark;
  d.seed = seed;
  d.iconColor = iconColor;
  // Each fill and its "on" colour sit far apart in tone, here 40 under 100 in light and 80 under
  // 20 in dark. Changing one tone means checking its partner.
  d.primary = p(pick(40, 80));
  d.onPrimary = p(pick(100, 20));
  d.primaryContainer = p(pick(90, 30));
  d.onPrimaryContainer = p(pick(10, 90));
  d.secondary = sec(pick(40, 80));
  d.onSecondary = sec(pick(100, 20));
  d.secondaryContainer = sec(pick(90, 30));
  d.onSecondaryContainer = sec(pick(10, 90));
  d.tertiary = ter(pick(40, 80));
  d.onTertiary = ter(pick(100, 20));
  // The error pair is fixed and does not follow the seed.
  d.error = QColor::fromRgb(dark ? 0xFFFFB4AB : 0xFFBA1A1A);
  d.onError = QColor::fromRgb(dark ? 0xFF690005 : 0xFFFFFFFF);
  d.background = n(pick(99, 10));
  d.onBackground = n(pick(10, 90));
  d.surface = d.background;
  d.onSurface = d.onBackground;
  d.surfaceVariant = nv(pick(90, 30));
  d.onSurfaceVariant = nv(pick(30, 80));
  d.inverseSurface = n(pick(20, 90));
  d.onInverseSurface = n(pick(95, 20));
  d.outline = nv(pick(50, 60));
  d.outlineVariant = nv(pick(80, 30));
  d.canvas = d.background;
  return d;
}

QPalette ThemeData::palette() const {
  QPalette pal;
  auto set = [&pal](QPalette::ColorRole role, const QColor& color) { pal.setColor(role, color); };
  set(QPalette::Window, background);
  set(QPalette::WindowText, onBackground);
  set(QPalette::Base, surface);
  set(QPalette::AlternateBase, surfaceVariant);
  set(QPalette::Text, onSurface);
  set(QPalette::PlaceholderText, onSurfaceVariant);
  set(QPalette::Button, surfaceVariant);
  set(QPalette::ButtonText, onSurface);
  set(QPalette::BrightText, error);
  set(QPalette::Highlight, primary);
  set(QPalette::HighlightedText, onPrimary);
  set(QPalette::Link, primary);
  set(QPalette::LinkVisited, tertiary);
  set(QPalette::ToolTipBase, inverseSurface);
  set(QPalette::ToolTipText, onInverseSurface);
  set(QPalette::Light, dark ? outline : QColor(Qt::white));
  set(QPalette::Midlight, outlineVariant);
  set(QPalette::Mid, outline);
  set(QPalette::Dark, dark ? QColor(Qt::black) : outline);
  set(QPalette::Shadow, QColor(Qt::black));
  // Disabled content at 38 % of the text colour, as the design system dims it.
  QColor dimmed = onSurface;
  dimmed.setAlphaF(0.38f);
  // setColor() without a group also fills the Disabled group, so these entries must come after the
  // calls above or they would be overwritten.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    pal.setColor(QPalette::Disabled, role, dimmed);
  pal.setColor(QPalette::Disabled, QPalette::Highlight, surfaceVariant);
  return pal;
}

QString ThemeData::styleSheet() const {
  // HexRgb drops the alpha, so a translucent colour is written as opaque.
  const auto hex = [](const QColor& c) { return c.name(QColor::HexRgb); };
  // The second rule reaches labels whose dynamic property "accent" is true. A label given the
  // property after it was polished needs polishing again to show it.
  return QStringLiteral(
             "QToolTip { color: %1; background-color: %2; border: none; padding: 4px; }\n"
             "QLabel[accent=\"true\"] { color: %3; font-weight: bold; }\n")
      .arg(hex(onInverseSurface), hex(inverseSurface), hex(accentText()));
}
