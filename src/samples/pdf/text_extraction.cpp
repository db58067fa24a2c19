#include "samples/pdf/text_extraction.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "app/ui/widget/pdf_check_progress.h"
#include "pdf/document_check.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_result_dialog.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_frame.h"

namespace text_extraction_sample {
namespace {

class TextExtractionPdfState : public SampleViewState {
 public:
  QWidget* build() override {
    return new PdfSampleFrame(
        QStringLiteral("This sample shows how to extract text in an existing PDF document. It also supports "
                       "extracting the text with its font name, size, and style."),
        {},
        {{QStringLiteral("View Template"), [] { startDetached(viewTemplate()); }},
         {QStringLiteral("Extract Text"), [this] { startDetached(generatePdf(&widget())); }}},
        model().textColor, model().buttonColor);
  }

 private:
  static QCoro::Task<void> viewTemplate() {
    const QByteArray bytes = readSampleAsset(QStringLiteral("assets/pdf/") + textExtractionTemplate);
    co_await FileSaveHelper::saveAndLaunchFile(bytes, QString(textExtractionTemplate).replace("_template.pdf", ".pdf"));
  }

  // The checker reads every page's text in its own process, over the screen, and hands it back;
  // this frame resumes on the window's thread, where the view may be gone (the outcome is then
  // cancelled).
  static QCoro::Task<void> generatePdf(QPointer<QWidget> view) {
    const QByteArray bytes = readSampleAsset(QStringLiteral("assets/pdf/") + textExtractionTemplate);
    const pdf::DocumentCheck::Outcome checked =
        co_await PdfCheckProgress::checked(view, bytes, pdf::DocumentCheck::Use::text);
    // A check that did not pass says why; the text is what the extractor returns, every page's
    // text in page order, one line break between pages, after a line on pages read in part.
    const QString note = pdf::DocumentCheck::readInPartNote(checked.readInPart);
    const QString pages = checked.pageTexts.join(QLatin1Char('\n'));
    const QString text = !checked.passed  ? checked.refusal
                         : note.isEmpty() ? pages
                                          : note + QStringLiteral("\n\n") + pages;
    PdfResultDialog::showOver(view, QStringLiteral("Extracted text"), text);
  }
};

}  // namespace
}  // namespace text_extraction_sample

std::unique_ptr<SampleViewState> TextExtractionPdf::createState() {
  return std::make_unique<text_extraction_sample::TextExtractionPdfState>();
}
