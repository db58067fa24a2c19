#include "samples/pdf/text_extraction.h"

#include <QDebug>
#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "pdf/text_extractor.h"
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

  // The checker and the reading run on a worker, which owns the bytes it was given; this frame
  // resumes on the window's thread, where the view may be gone.
  static QCoro::Task<void> generatePdf(QPointer<QWidget> view) {
    const QByteArray bytes = readSampleAsset(QStringLiteral("assets/pdf/") + textExtractionTemplate);
    const QFuture<QString> reading = QtConcurrent::run([bytes] {
      try {
        return pdf::TextExtractor(bytes).text();
      } catch (const std::exception& error) {
        qWarning() << "Text extraction failed:" << error.what();
        return QString();
      }
    });
    const QString text = co_await reading;
    if (!view || text.isNull()) co_return;
    auto* dialog = new PdfResultDialog(QStringLiteral("Extracted text"), text, view);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  }
};

}  // namespace
}  // namespace text_extraction_sample

std::unique_ptr<SampleViewState> TextExtractionPdf::createState() {
  return std::make_unique<text_extraction_sample::TextExtractionPdfState>();
}
