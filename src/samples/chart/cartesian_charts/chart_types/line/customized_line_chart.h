#pragma once

#include <QList>

#include "model/sample_view.h"

// A line over months drawn by a segment painter of its own.
class CustomizedLine : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CustomizedLine"); }

  // The sample's file-level lists: the data and the pixel points its painter drew.
  static const QList<double>& xValues();
  static const QList<double>& yValues();
  static const QList<double>& xPointValues();
  static const QList<double>& yPointValues();

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
