// Painting helpers that take a cheaper way to the same pixels: each is checked against the
// painter's own drawing on a noisy background, where a rounding apart would show.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QPainter>
#include <QPaintEngine>
#include <cmath>
#include <random>

#include "core/draw.h"
#include "core/text_cache.h"
#include "series/column_spans.h"

namespace {

QImage noise(QSize size, QImage::Format format, qreal ratio, std::mt19937& rng) {
  QImage image(size, format);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const QRgb c = qRgba(int(rng() % 256), int(rng() % 256), int(rng() % 256), int(rng() % 256));
      image.setPixel(x, y, format == QImage::Format_RGB32 ? (c | 0xff000000) : qPremultiply(c));
    }
  image.setDevicePixelRatio(ratio);
  return image;
}

// Upright grid lines and ticks, of several widths, caps, colours (some see-through), pixel
// ratios, device formats, clipped and not: the same pixels as filling their rectangles.
TEST(Draw, UprightStraightLinesFillThePixelsThePaintersFillDoes) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  const QColor colors[] = {QColor(0xDB, 0xDB, 0xDB), QColor(0x41, 0x41, 0x41), QColor(200, 30, 60, 128),
                           QColor(10, 200, 90, 37)};
  const double widths[] = {0.5, 1, 1.3, 2, 3.5};
  int differing = 0, cases = 0;
  for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
      const QSize size(160, 120);
      const QImage background = noise(size, format, ratio, rng);
      for (int k = 0; k < 120; ++k) {
        const double w = widths[k % 5];
        const double span = size.width() / ratio, tall = size.height() / ratio;
        const double x = 2 + u(rng) * (span - 4), y0 = 1 + u(rng) * tall / 3, y1 = y0 + u(rng) * tall / 2;
        const QColor color = colors[k % 4];
        const Qt::PenCapStyle cap = k % 2 ? Qt::FlatCap : Qt::SquareCap;
        const bool clipped = k % 3 == 0;
        const QRectF clip(span / 4 + 0.3, tall / 5, span / 2, tall / 2);
        QImage expected = background.copy(), actual = background.copy();
        {
          QPainter p(&expected);
          p.setRenderHint(QPainter::Antialiasing);
          if (clipped) p.setClipRect(clip);
          const double half = w / 2, end = cap == Qt::FlatCap ? 0 : half;
          p.fillRect(QRectF(QPointF(x, y0), QPointF(x, y1)).adjusted(-half, -end, half, end), color);
        }
        {
          QPainter p(&actual);
          p.setRenderHint(QPainter::Antialiasing);
          if (clipped) p.setClipRect(clip);
          chart::draw::straightLine(p, QLineF(x, y1, x, y0), color, w, cap);
        }
        ++cases;
        if (actual != expected) {
          ++differing;
          ADD_FAILURE() << "format " << format << " ratio " << ratio << " x " << x << " from " << y0 << " to " << y1
                        << " width " << w;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0) << "of " << cases;
}

// A rectangle's outline as one band against the pen's stroke with square corners: the same
// pixels within the smoothing of their edges, opaque and see-through.
TEST(Draw, RectOutlinesLookAsTheStrokeDoes) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  const QColor colors[] = {QColor(0x99, 0x99, 0x99), QColor(200, 30, 60, 128)};
  for (const double w : {0.7, 1.0, 2.5}) {
    for (const QColor& color : colors) {
      for (int k = 0; k < 6; ++k) {
        const QRectF r(4 + u(rng) * 20, 3 + u(rng) * 20, 40 + u(rng) * 80, 30 + u(rng) * 60);
        QImage stroked(160, 120, QImage::Format_ARGB32_Premultiplied);
        stroked.fill(Qt::white);
        QImage banded = stroked;
        {
          QPainter p(&stroked);
          p.setRenderHint(QPainter::Antialiasing);
          p.setPen(QPen(color, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
          p.drawRect(r);
        }
        {
          QPainter p(&banded);
          p.setRenderHint(QPainter::Antialiasing);
          chart::draw::rectOutline(p, r, color, w);
        }
        int worst = 0, inked = 0;
        long apart = 0;
        for (int y = 0; y < stroked.height(); ++y)
          for (int x = 0; x < stroked.width(); ++x) {
            const QRgb a = stroked.pixel(x, y), b = banded.pixel(x, y);
            if (a == qRgb(255, 255, 255) && b == a) continue;
            const int d =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
            apart += d;
            ++inked;
          }
        // Under a pixel wide the pen takes the painter's hairline path, whose smoothing differs a little.
        EXPECT_LE(worst, 40) << "width " << w << " colour " << color.name(QColor::HexArgb).toStdString() << " rect "
                             << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_LT(double(apart) / inked, 16) << "width " << w;
      }
    }
  }
}

// A dense line's covered spans, blended in place where no clip edge crosses them, against the
// same spans all handed to the painter (a device clip of several rectangles sends them there): the same
// pixels, across and along, at several pixel ratios, clipped and not, on both formats.
TEST(Draw, ColumnSpansBlendedInPlaceMatchThePaintersSpans) {
  std::mt19937 rng(11);
  QPolygonF line;
  for (int i = 0; i < 3000; ++i) line << QPointF(5 + i * 0.05, 60 + 40 * std::sin(i * 0.01) + double(rng() % 23) - 11);
  for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
      for (const bool alongX : {true, false}) {
        for (const int clip : {0, 1}) {
          SCOPED_TRACE(testing::Message() << format << " ratio " << ratio << " along x " << alongX << " clip " << clip);
          const QImage background = noise(QSize(int(170 * ratio), int(170 * ratio)), format, ratio, rng);
          QPolygonF shape = line;
          if (!alongX)
            for (QPointF& q : shape) q = QPointF(q.y(), q.x());
          const QRectF clipRect(20.4, 30.6, 100, 90);
          QImage inPlace = background.copy(), painted = background.copy();
          {
            QPainter p(&inPlace);
            p.setRenderHint(QPainter::Antialiasing);
            if (clip) p.setClipRect(clipRect);
            ASSERT_TRUE(chart::paintColumnSpans(p, shape, QColor(40, 110, 190, 200), 2, alongX));
          }
          {
            // The device clipped to all but a corner pixel the line never reaches.
            painted.paintEngine()->setSystemClip(QRegion(painted.rect()) - QRegion(0, 0, 1, 1));
            QPainter p(&painted);
            p.setRenderHint(QPainter::Antialiasing);
            if (clip) p.setClipRect(clipRect);
            ASSERT_TRUE(chart::paintColumnSpans(p, shape, QColor(40, 110, 190, 200), 2, alongX));
          }
          EXPECT_TRUE(inPlace == painted);
        }
      }
    }
  }
}

// Label texts kept between builds: the same sizes as measuring them, and drawn twice (the second
// time from what the first laid out) the same pixels as drawText, at fractional positions, in
// several fonts and colours, on both formats and under a pixel ratio (where it draws as drawText).
TEST(Draw, KeptTextsMeasureAndDrawAsThePainterDoes) {
  std::mt19937 rng(5);
  chart::TextCache texts;
  const QStringList lines{"49500", "-12.5", "Jul 1", "1,000,000", "<b>5</b>", "€3", "مرحبا"};
  int cases = 0;
  for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
    for (const qreal ratio : {1.0, 2.0}) {
      for (const int pixels : {11, 12, 15}) {
        QFont font;
        font.setPixelSize(pixels);
        font.setBold(pixels == 15);
        const QColor color = pixels == 12 ? QColor(30, 30, 30) : QColor(200, 40, 90, 150);
        for (const QString& line : lines) {
          SCOPED_TRACE(testing::Message()
                       << format << " ratio " << ratio << " size " << pixels << " " << line.toStdString());
          EXPECT_EQ(texts.size(font, line), chart::draw::textSize(font, line));
          const QPointF at(3.3 + (cases % 7) * 0.17, 20.6 + (cases % 5) * 0.29);
          const QImage background = noise(QSize(int(110 * ratio), int(32 * ratio)), format, ratio, rng);
          QImage expected = background.copy(), first = background.copy(), second = background.copy();
          for (QImage* image : {&expected, &first, &second}) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setFont(font);
            p.setPen(color);
            if (image == &expected) p.drawText(at, line);
            else texts.drawLine(p, at, line);
          }
          EXPECT_TRUE(first == expected);
          EXPECT_TRUE(second == expected);
          ++cases;
        }
      }
    }
  }
}

}  // namespace
