#pragma once

#include <QImage>
#include <chart/view/chart_description.h>
#include <chart/view/export.h>
#include <optional>

namespace charttest {

// A point record as clients have them: a category and a value that may be missing.
struct Pt {
  QString x;
  std::optional<double> y;
};

// A series over a list of Pt, x from x and y from y.
template <class S>
S over(S s, const std::vector<Pt>& points) {
  s.bind(points).x([](const Pt& p, int) { return p.x; }).y([](const Pt& p, int) { return p.y; });
  return s;
}

// Series colours the tests look for in renders.
inline const QColor kBlue(0x20, 0x40, 0xE0);
inline const QColor kRed(0xE0, 0x20, 0x20);
inline const QColor kGreen(0x20, 0xB0, 0x40);

QImage render(const chart::ChartDescription& d, QSize size = {400, 300}, const QColor& background = Qt::white);
// Whether a pixel is close to a colour (anti-aliasing leaves a little slack).
bool near(QRgb pixel, const QColor& color, int tolerance = 40);
bool near(const QImage& image, QPointF logical, const QColor& color, int tolerance = 40);
int count(const QImage& image, const QColor& color, const QRect& region = {}, int tolerance = 40);
// Keeps a render under the build folder for a look.
void saveArtefact(const QImage& image, const QString& name);

}  // namespace charttest
