/*
 * Shows a description and one button; a press makes the invoice in memory, then has FileSaveHelper
 * write and open it.
 */
#include "samples/pdf/invoice.h"

#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/invoice_document.h"
#include "samples/pdf/pdf_sample_frame.h"

namespace invoice_sample {
namespace {

class InvoicePdfState : public SampleViewState {
 public:
  QWidget* build() override {
    // The empty braces mean no option groups. The button's lambda captures nothing, so the
    // detached task does not depend on this state staying alive.
    return new PdfSampleFrame(
        QStringLiteral("The PDF package is a non-UI, reusable library for creating PDF reports in code. It "
                       "supports formatted text, images, tables, links, lists, headers and footers.\n\nThis "
                       "sample shows how to create a simple invoice report using a PDF grid with a built-in "
                       "style."),
        {}, {{QStringLiteral("Generate PDF"), [] { startDetached(generatePdf()); }}}, model().textColor,
        model().buttonColor);
  }

 private:
  // Nothing of the state is touched after the wait.
  static QCoro::Task<void> generatePdf() {
    // Without font bytes the invoice uses Helvetica and the built-in grid style. It is made on the
    // calling thread, before the first wait.
    const QByteArray bytes = makeInvoicePdf(pdf::Conformance::None);
    co_await FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("Invoice.pdf"));
  }
};

}  // namespace
}  // namespace invoice_sample

std::unique_ptr<SampleViewState> InvoicePdf::createState() {
  return std::make_unique<invoice_sample::InvoicePdfState>();
}
