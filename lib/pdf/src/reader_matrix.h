#pragma once

#include <QRectF>

#include <algorithm>

// An affine matrix of a page's content, row vectors as PDF writes them: a point (x, y) goes to
// (x·m11 + y·m21 + dx, x·m12 + y·m22 + dy), and a * b applies a first. The reader keeps to
// QtCore, so that the checker that runs it starts without the GUI libraries.
class ReaderMatrix {
 public:
  constexpr ReaderMatrix() = default;
  constexpr ReaderMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
      : m11_(m11), m12_(m12), m21_(m21), m22_(m22), dx_(dx), dy_(dy) {}

  static constexpr ReaderMatrix fromTranslate(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }

  constexpr double m11() const { return m11_; }
  constexpr double m12() const { return m12_; }
  constexpr double m21() const { return m21_; }
  constexpr double m22() const { return m22_; }
  constexpr double dx() const { return dx_; }
  constexpr double dy() const { return dy_; }

  constexpr ReaderMatrix operator*(const ReaderMatrix& o) const {
    return {m11_ * o.m11_ + m12_ * o.m21_, m11_ * o.m12_ + m12_ * o.m22_,       m21_ * o.m11_ + m22_ * o.m21_,
            m21_ * o.m12_ + m22_ * o.m22_, dx_ * o.m11_ + dy_ * o.m21_ + o.dx_, dx_ * o.m12_ + dy_ * o.m22_ + o.dy_};
  }

  // The smallest upright rectangle holding `r` mapped.
  QRectF mapRect(const QRectF& r) const {
    if (m12_ == 0 && m21_ == 0) {
      double x = m11_ * r.x() + dx_, y = m22_ * r.y() + dy_, w = m11_ * r.width(), h = m22_ * r.height();
      if (w < 0) {
        w = -w;
        x -= w;
      }
      if (h < 0) {
        h = -h;
        y -= h;
      }
      return {x, y, w, h};
    }
    const double xs[4] = {r.left(), r.right(), r.left(), r.right()};
    const double ys[4] = {r.top(), r.top(), r.bottom(), r.bottom()};
    double left = 0, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
      const double x = m11_ * xs[i] + m21_ * ys[i] + dx_, y = m12_ * xs[i] + m22_ * ys[i] + dy_;
      left = i ? std::min(left, x) : x;
      right = i ? std::max(right, x) : x;
      top = i ? std::min(top, y) : y;
      bottom = i ? std::max(bottom, y) : y;
    }
    return {left, top, right - left, bottom - top};
  }

 private:
  double m11_ = 1, m12_ = 0, m21_ = 0, m22_ = 1, dx_ = 0, dy_ = 0;
};
