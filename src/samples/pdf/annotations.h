#pragma once

#include <QByteArray>

#include "model/sample_view.h"
#include "pdf/document_check.h"

// Adds a line, an ellipse, a rectangle and a polygon annotation to a template page.
class AnnotationsPdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AnnotationsPdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

// The template's first page with the four annotations, drawn into the page when `flatten` is set.
QByteArray makeAnnotationsPdf(const QByteArray& templateBytes, bool flatten);
// The same for a template `checked` has passed for editing already.
QByteArray makeAnnotationsPdf(const QByteArray& templateBytes, bool flatten,
                              const pdf::DocumentCheck::Outcome& checked);
