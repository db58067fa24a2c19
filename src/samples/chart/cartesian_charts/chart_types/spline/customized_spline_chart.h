#pragma once

#include <QPainterPath>

#include "model/sample_view.h"

// A spline whose segments are painted solid, then dashed, with two labels.
class SplineCustomization : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SplineCustomization"); }

  // How the sample cuts a path into dashes: the dash values repeat, dash and gap in turn, from a
  // full dash at the start of each contour.
  static QPainterPath dashPath(const QPainterPath& source, const QList<qreal>& dashes);

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
