#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// The fill of every unread or selection counter, in either theme: deep enough that its white
// digits read at 4.5:1 (the brighter red before gave 4.2:1).
inline constexpr QRgb kCounterFill = 0xFFD32F2F;
inline constexpr QRgb kCounterText = 0xFFFFFFFF;

// A light or dark Material-3-like theme made from one seed colour.
//
// Tonal rule: the seed is read as CIE LCh (D65). Each palette keeps a hue and a
// chroma and varies only the tone, taken as the lightness L*: primary = seed hue
// with chroma max(seed chroma, 48), secondary = seed hue with chroma 16, tertiary =
// hue + 60 with chroma 24, neutral chroma 4, neutral variant chroma 8 (an achromatic
// seed keeps every palette grey). A colour that leaves the sRGB gamut loses chroma,
// never tone, so contrast only depends on the fixed tones below:
//   light: primary 40, on-primary 100, container 90/10, surface 99, on-surface 10
//   dark:  primary 80, on-primary 20,  container 30/90, surface 10, on-surface 90
struct ThemeData {
  bool dark = false;
  QColor seed;
  QColor iconColor;

  QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
  QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
  QColor tertiary, onTertiary;
  QColor error, onError;
  QColor background, onBackground;
  QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
  QColor inverseSurface, onInverseSurface;
  QColor outline, outlineVariant;
  // Page background of the light gradient cards (white to canvas).
  QColor canvas;
  // The stops of the gradient cards' face; group titles stand on them as well as on the page.
  QList<QColor> cardColors;

  static ThemeData fromSeed(const QColor& seed, bool dark, const QColor& iconColor);
  // A colour of hue (degrees), chroma and tone (L*, 0..100) in the tonal rule above.
  static QColor tone(double hue, double chroma, double tone);
  // WCAG contrast ratio of two opaque colours, 1 to 21.
  static double contrast(const QColor& a, const QColor& b);
  // `color` itself when it reads at `ratio` against `background`; otherwise the nearest tone of
  // its hue (darker on a light background, lighter on a dark one) that does. Alpha is kept.
  static QColor legibleOn(const QColor& color, const QColor& background, double ratio = 4.5);
  // The accent (icon) colour as group titles draw it: legible on the page's background and on
  // every part of a card's gradient, whichever end of the card the title's direction puts it at.
  QColor accentText() const;

  QPalette palette() const;
  // Application-wide rules the palette can't express. A QLabel with the property
  // accent=true shows in the icon colour, bold (group titles),
  // in a tone of it that reads on the background (accentText).
  QString styleSheet() const;
};
