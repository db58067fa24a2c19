#include "samples/pdf/pdf_checked_make.h"

#include <QWidget>

#include <exception>

#include "app/ui/widget/pdf_check_progress.h"
#include "samples/pdf/pdf_result_dialog.h"
#include "samples/pdf/pdf_sample_assets.h"

QCoro::Task<std::optional<QByteArray>> madeFromCheckedPdf(QPointer<QWidget> screen, QByteArray bytes,
                                                          CheckedPdfMake make, QString title) {
  // The progress is over the screen, which may go meanwhile: the outcome is then cancelled.
  const pdf::DocumentCheck::Outcome checked =
      co_await PdfCheckProgress::checked(screen, bytes, pdf::DocumentCheck::Use::edit);
  QString failure = checked.refusal;
  if (checked.passed) {
    // The worker owns its copies of the bytes, the outcome and `make`; this frame the rest.
    const std::function<QByteArray()> made = [bytes, checked, make] { return make(bytes, checked); };
    try {
      co_return co_await madeOnWorker(made);
    } catch (const std::exception& error) {
      failure = QString::fromUtf8(error.what());
    }
  }
  PdfResultDialog::showOver(screen, title, failure);
  co_return std::nullopt;
}
