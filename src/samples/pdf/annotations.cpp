/*
 * Puts four shape annotations on the first page of a template PDF and can flatten them into it. A
 * press copies the checkbox's value into a coroutine, which reads the template, has the PDF made
 * through madeFromCheckedPdf, then saves and launches the result. Both makeAnnotationsPdf
 * overloads end in the one that takes a check outcome, so the drawing is written once.
 */
#include "samples/pdf/annotations.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "pdf/loaded_document.h"
#include "pdf/page_flattener.h"
#include "pdf/shape_annotation.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_checked_make.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_fields.h"
#include "samples/pdf/pdf_sample_frame.h"

namespace annotations_sample {
namespace {

const QString annotationsAuthor = QStringLiteral("Ines Kaplan");

// Gives the shapes their common border and author. The geometry is left to the caller: points for
// a line or polygon, areas for an ellipse or rectangle.
pdf::ShapeAnnotation annotationsShape(pdf::ShapeAnnotation::Kind kind, QColor color, const QString& text) {
  pdf::ShapeAnnotation shape;
  shape.kind = kind;
  shape.color = color;
  shape.border = 2;
  shape.author = annotationsAuthor;
  shape.text = text;
  return shape;
}

class AnnotationsPdfState : public SampleViewState {
 public:
  QWidget* build() override {
    auto* frame = new PdfSampleFrame(
        QStringLiteral("This sample shows how to create annotations such as rectangle, ellipse, polygon, and line in "
                       "a PDF document. "),
        {}, {{QStringLiteral("Generate PDF"), [this] { startDetached(generatePdf(&widget(), flatten_)); }}},
        model().textColor, model().buttonColor);
    frame->addContent(pdfCheckRow(QStringLiteral("Flatten Annotation"), flatten_, model().textColor,
                                  model().buttonColor, [this](bool on) {
                                    // Stored before setState, so a rebuild it starts shows the new
                                    // choice.
                                    flatten_ = on;
                                    setState();
                                  }));
    return frame;
  }

 private:
  // Takes the option as it is at the press; nothing of the state is touched after the wait, and
  // the view only through its guard.
  static QCoro::Task<void> generatePdf(QPointer<QWidget> view, bool flatten) {
    const QByteArray templateBytes = readSampleAsset(QStringLiteral("assets/pdf/annotation_template.pdf"));
    // Captures the flag by value and passes the check outcome on, so makeAnnotationsPdf does not
    // run checkedForEditing again.
    const CheckedPdfMake make = [flatten](const QByteArray& bytes, const pdf::DocumentCheck::Outcome& checked) {
      return makeAnnotationsPdf(bytes, flatten, checked);
    };
    const std::optional<QByteArray> made =
        co_await madeFromCheckedPdf(view, templateBytes, make, QStringLiteral("Annotations"));
    if (made) co_await FileSaveHelper::saveAndLaunchFile(*made, QStringLiteral("Annotations.pdf"));
  }

  bool flatten_ = false;
};

}  // namespace
}  // namespace annotations_sample

QByteArray makeAnnotationsPdf(const QByteArray& templateBytes, bool flatten) {
  return makeAnnotationsPdf(templateBytes, flatten, pdf::LoadedDocument::checkedForEditing(templateBytes));
}

// The outcome must come from a check of these same bytes, since both go into the LoadedDocument
// together.
QByteArray makeAnnotationsPdf(const QByteArray& templateBytes, bool flatten,
                              const pdf::DocumentCheck::Outcome& checked) {
  using Kind = pdf::ShapeAnnotation::Kind;
  using annotations_sample::annotationsShape;
  pdf::ShapeAnnotation line = annotationsShape(Kind::line, QColor(0, 0, 255), QStringLiteral("Introduction"));
  line.points = {{60, 710}, {187, 710}};
  pdf::ShapeAnnotation ellipse = annotationsShape(Kind::ellipse, QColor(255, 0, 0), QStringLiteral("Page Number"));
  // Two opposite corners, not a corner and a size: 475 to 549 by 771 to 815 is 74 wide and 44
  // high.
  ellipse.areas = {QRectF(QPointF(475, 771), QPointF(549, 815))};
  pdf::ShapeAnnotation rectangle = annotationsShape(Kind::rectangle, QColor(255, 170, 0), QStringLiteral("Usage"));
  rectangle.areas = {QRectF(QPointF(57, 250), QPointF(565, 349))};
  pdf::ShapeAnnotation polygon =
      annotationsShape(Kind::polygon, QColor(255, 0, 0), QStringLiteral("Chapter 1 Conceptual Overview"));
  // A closed outline of six corners: the seventh point repeats the first. The tips at x 83 and 532
  // sit at y 333, halfway between the edges at 310 and 356.
  polygon.points = {{129, 356}, {486, 356}, {532, 333}, {486, 310}, {129, 310}, {83, 333}, {129, 356}};

  pdf::LoadedDocument document(templateBytes, {}, checked);
  pdf::addShapeAnnotations(document, 0, {line, ellipse, rectangle, polygon});
  // Has to follow the adding, or the four shapes would not be there to flatten.
  if (flatten) pdf::flattenPageAnnotations(document, 0);
  return document.save();
}

std::unique_ptr<SampleViewState> AnnotationsPdf::createState() {
  return std::make_unique<annotations_sample::AnnotationsPdfState>();
}
