/*
 * Lets the user pick a PDF/A level and saves an invoice made to it. The option group writes its
 * index to the state, and a press passes that index to a coroutine that reads the font, turns the
 * index into a pdf::Conformance value and calls makeInvoicePdf.
 */
#include "samples/pdf/conformance.h"

#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/invoice_document.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_frame.h"

namespace conformance_sample {
namespace {

class ConformancePdfState : public SampleViewState {
 public:
  QWidget* build() override {
    return new PdfSampleFrame(
        QStringLiteral("This sample shows how to create various PDF conformance document like PDF/A-1B, "
                       "PDF/A-2B, and PDF/A-3B"),
        {{QStringLiteral("Choose the conformance level:"),
          {QStringLiteral("PDF/A-1B"), QStringLiteral("PDF/A-2B"), QStringLiteral("PDF/A-3B")},
          conformanceLevel_,
          [this](int value) { changed(value); }}},
        {{QStringLiteral("Generate PDF"), [this] { startDetached(conformance(conformanceLevel_)); }}},
        model().textColor, model().buttonColor);
  }

 private:
  void changed(int value) {
    // Stored first, so a rebuild started by setState is given the new index.
    conformanceLevel_ = value;
    setState();
  }

  // Takes the level as it is at the press; nothing of the state is touched after the wait.
  static QCoro::Task<void> conformance(int level) {
    const QByteArray font = readSampleAsset(QStringLiteral("assets/fonts/Roboto-Regular.ttf"));
    // The index follows the order of the options listed in build: 0 is A1B, 1 is A2B, and any
    // other value gives A3B. A new option needs a case here too.
    const auto conformance = level == 0   ? pdf::Conformance::A1B
                             : level == 1 ? pdf::Conformance::A2B
                                          : pdf::Conformance::A3B;
    const QByteArray bytes = makeInvoicePdf(conformance, font);
    co_await FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("ConformancePDF.pdf"));
  }

  // Starts on the first option, PDF/A-1B.
  int conformanceLevel_ = 0;
};

}  // namespace
}  // namespace conformance_sample

std::unique_ptr<SampleViewState> ConformancePdf::createState() {
  return std::make_unique<conformance_sample::ConformancePdfState>();
}
