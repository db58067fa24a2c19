#include "samples/pdf/find_text.h"

#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <stdexcept>

#include "app/core/controller/detached_task.h"
#include "app/ui/widget/pdf_check_progress.h"
#include "model/model.h"
#include "pdf/document_check.h"
#include "pdf/loaded_document.h"
#include "pdf/shape_annotation.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_result_dialog.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_fields.h"
#include "samples/pdf/pdf_sample_frame.h"
#include "samples/pdf/text_extraction.h"

namespace find_text_sample {
namespace {

// After the note on pages read in part: what a page left unread holds no match, found or not.
constexpr QLatin1String kUnsearched(" What was not read is not searched.");

struct FindTextOutcome {
  FoundTextPdf found;
  QString error;  // why the document was not searched; empty when it was
};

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
    // Spaces alone match every gap between words.
    if (!text.trimmed().isEmpty()) {
      const QByteArray bytes = readSampleAsset(QStringLiteral("assets/pdf/") + textExtractionTemplate);
      // The check runs in the checker's process, over the screen, which may go meanwhile: the
      // outcome is then cancelled.
      const pdf::DocumentCheck::Outcome checked =
          co_await PdfCheckProgress::checked(view.data(), bytes, pdf::DocumentCheck::Use::find, text);
      // The highlights run on a worker, which owns the copies it was given; this frame resumes on
      // the window's thread with the result, where the view may be gone.
      const QFuture<FindTextOutcome> finding = QtConcurrent::run([bytes, text, checked] {
        try {
          return FindTextOutcome{makeFindTextPdf(bytes, text, checked), {}};
        } catch (const std::exception& error) {
          return FindTextOutcome{{}, QString::fromUtf8(error.what())};
        }
      });
      const FindTextOutcome outcome = co_await finding;
      const QString inPart = outcome.found.readInPart;
      if (outcome.found.matches > 0) {
        co_await FileSaveHelper::saveAndLaunchFile(outcome.found.bytes, QStringLiteral("FindText.pdf"));
        // A match in what a page read in part left unread is not found at all: the user is told
        // after the file, over the screen if it is still there.
        if (inPart.isEmpty()) co_return;
        message = inPart + kUnsearched;
      } else if (!outcome.error.isEmpty()) {
        message = outcome.error;
      } else {
        message = QStringLiteral("No match of \"%1\" was found in the document.").arg(text);
        if (!inPart.isEmpty()) message += QLatin1Char(' ') + inPart + kUnsearched;
      }
    }
    PdfResultDialog::showOver(view, QStringLiteral("Find Text"), message);
  }

  QString searchController_ = QStringLiteral("PDF");
};

}  // namespace
}  // namespace find_text_sample

FoundTextPdf makeFindTextPdf(const QByteArray& documentBytes, const QString& text) {
  // One bounded pass reads every page's text, finds the matches and opens the file as qpdf will.
  return makeFindTextPdf(documentBytes, text,
                         pdf::DocumentCheck::checkBytes(documentBytes, pdf::DocumentCheck::Use::find, {}, text));
}

FoundTextPdf makeFindTextPdf(const QByteArray& documentBytes, const QString& text,
                             const pdf::DocumentCheck::Outcome& checked) {
  if (!checked.passed) throw std::runtime_error(checked.refusal.toStdString());
  const QString inPart = pdf::DocumentCheck::readInPartNote(checked.readInPart);
  if (checked.matches.isEmpty()) return {0, {}, inPart};
  pdf::LoadedDocument document(documentBytes, {}, checked);
  return {int(checked.matches.size()), pdf::savedWithHighlights(document, checked.matches, QColor(255, 235, 59), text),
          inPart};
}

std::unique_ptr<SampleViewState> FindTextPdf::createState() {
  return std::make_unique<find_text_sample::FindTextPdfState>();
}
