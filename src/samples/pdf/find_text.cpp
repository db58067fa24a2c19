#include "samples/pdf/find_text.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "pdf/loaded_document.h"
#include "pdf/shape_annotation.h"
#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_result_dialog.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_fields.h"
#include "samples/pdf/pdf_sample_frame.h"
#include "samples/pdf/text_extraction.h"

namespace find_text_sample {
namespace {

class FindTextPdfState : public SampleViewState {
 public:
  QWidget* build() override {
    auto* frame = new PdfSampleFrame(
        QStringLiteral("This sample shows how to find a text in an existing PDF document and highlight every "
                       "match."),
        {}, {{QStringLiteral("Find and Highlight"), [this] { startDetached(findText(this, searchController_)); }}},
        model().textColor, model().buttonColor);
    frame->addContent(pdfTextFieldRow(QStringLiteral("Search text"), searchController_, model().textColor,
                                      [this](const QString& text) { searchController_ = text; }));
    return frame;
  }

 private:
  // Takes the search text as it is at the press; the state is only read again, guarded, for the
  // dialog after the search.
  static QCoro::Task<void> findText(FindTextPdfState* state, QString text) {
    QPointer<SampleView> view = &state->widget();
    QString message = QStringLiteral("There is nothing to search for: the search text is empty.");
    if (!text.isEmpty()) {
      const FoundTextPdf found =
          makeFindTextPdf(readSampleAsset(QStringLiteral("assets/pdf/") + textExtractionTemplate), text);
      if (found.matches > 0) {
        co_await FileSaveHelper::saveAndLaunchFile(found.bytes, QStringLiteral("FindText.pdf"));
        co_return;
      }
      message = QStringLiteral("No match of \"%1\" was found in the document.").arg(text);
    }
    if (!view) co_return;
    auto* dialog = new PdfResultDialog(QStringLiteral("Find Text"), message, view);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  }

  QString searchController_ = QStringLiteral("PDF");
};

}  // namespace
}  // namespace find_text_sample

FoundTextPdf makeFindTextPdf(const QByteArray& documentBytes, const QString& text) {
  const pdf::TextExtractor extractor(documentBytes);
  const QList<pdf::TextMatch> matches = pdf::TextFinder(extractor).find(text);
  if (matches.isEmpty()) return {};
  pdf::LoadedDocument document(documentBytes);
  for (int page = 0; page < document.pageCount(); ++page) {
    QList<pdf::ShapeAnnotation> highlights;
    for (const pdf::TextMatch& match : matches) {
      if (match.page != page) continue;
      pdf::ShapeAnnotation highlight;
      highlight.kind = pdf::ShapeAnnotation::Kind::highlight;
      highlight.color = QColor(255, 235, 59);
      highlight.areas = match.rectangles;
      highlight.text = text;
      highlights << highlight;
    }
    if (!highlights.isEmpty()) pdf::addShapeAnnotations(document, page, highlights);
  }
  return {int(matches.size()), document.save()};
}

std::unique_ptr<SampleViewState> FindTextPdf::createState() {
  return std::make_unique<find_text_sample::FindTextPdfState>();
}
