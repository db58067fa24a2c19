/*
 * Builds a screen with two option groups and two buttons, and imports or exports PDF form data on
 * a press. An option change stores its values in the state and calls setState, and build() reads
 * those values for the frame. A press starts a detached coroutine that copies the options and
 * sends a template through madeFromCheckedPdf, whose callback runs the overloads at the end with
 * the check's outcome. An import result is saved and opened, an export result is shown in a
 * dialog.
 */
#include "samples/pdf/import_and_export_form_data.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "pdf/form_data.h"
#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_checked_make.h"
#include "samples/pdf/pdf_result_dialog.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_frame.h"

namespace import_and_export_form_data_sample {
namespace {

// Takes a name relative to assets/pdf/; a missing asset throws std::runtime_error out of the
// calling coroutine.
QByteArray formDataAsset(const QString& name) { return readSampleAsset(QStringLiteral("assets/pdf/") + name); }

class ImportAndExportFormDataState : public SampleViewState {
 public:
  QWidget* build() override {
    // The callbacks get the index of the chosen entry, so reordering a list means changing
    // dataTypeChanged or processChanged and the starting values as well.
    return new PdfSampleFrame(
        QStringLiteral("This sample shows how to import or export form data from the PDF document. It supports "
                       "XFDF, FDF, XML, and JSON format for import and export."),
        {{QStringLiteral("Choose the data type for import or export:"),
          {QStringLiteral("XFDF"), QStringLiteral("JSON"), QStringLiteral("XML")},
          dataTypeValue_,
          [this](int value) { dataTypeChanged(value); }},
         {QStringLiteral("Select import or export:"),
          {QStringLiteral("Import"), QStringLiteral("Export")},
          processValue_,
          [this](int value) { processChanged(value); }}},
        {{QStringLiteral("View Template"), [this] { startDetached(viewTemplate(processValue_)); }},
         {processButtonText_, [this] { startDetached(processData(this)); }}},
        model().textColor, model().buttonColor);
  }

 private:
  void dataTypeChanged(int value) {
    dataTypeValue_ = value;
    // Format and extension are picked by the same tests and must stay in step: value 1 gives json
    // for both, so import_data.json is parsed as JSON.
    dataFormat_ = value == 0   ? pdf::FormDataFormat::xfdf
                  : value == 1 ? pdf::FormDataFormat::json
                               : pdf::FormDataFormat::xml;
    fileExtension_ = value == 0 ? QStringLiteral("xfdf") : value == 1 ? QStringLiteral("json") : QStringLiteral("xml");
    setState();
  }

  // 0 is import and any other value export, the same split that viewTemplate and processData make.
  void processChanged(int value) {
    processValue_ = value;
    processButtonText_ = value == 0 ? QStringLiteral("Import Form Data") : QStringLiteral("Export Form Data");
    setState();
  }

  // Static, with the option taken by value, so nothing of the state is needed during the wait.
  static QCoro::Task<void> viewTemplate(int process) {
    const QByteArray bytes =
        formDataAsset(process != 0 ? QStringLiteral("export_template.pdf") : QStringLiteral("form_template.pdf"));
    // Both templates are saved under this one name, so viewing one replaces the file of the other.
    co_await FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("form_template.pdf"));
  }

  // Reads the options at the press; the state is not touched after the wait. The view may go
  // while the checker and the worker read: what follows reaches it only through its guard.
  static QCoro::Task<void> processData(ImportAndExportFormDataState* state) {
    // Becomes null when the widget is destroyed, which turns a later showOver into a no-op.
    const QPointer<QWidget> view = &state->widget();
    const pdf::FormDataFormat format = state->dataFormat_;
    const QString extension = state->fileExtension_;
    if (state->processValue_ != 0) {
      const QString title = extension.toUpper() + QStringLiteral(" Data");
      // Runs on a worker, so it captures the format by value. The text travels as UTF-8 because
      // madeFromCheckedPdf carries only bytes; it is decoded again for the dialog.
      const CheckedPdfMake read = [format](const QByteArray& filled, const pdf::DocumentCheck::Outcome& checked) {
        return exportFormDataText(filled, format, checked).toUtf8();
      };
      const std::optional<QByteArray> utf8 =
          co_await madeFromCheckedPdf(view, formDataAsset(QStringLiteral("export_template.pdf")), read, title);
      if (utf8) PdfResultDialog::showOver(view, title, QString::fromUtf8(*utf8));
      co_return;
    }
    const QByteArray data = formDataAsset(QStringLiteral("import_data.") + extension);
    // Holds its own copy of the data file, read before the first wait.
    const CheckedPdfMake make = [data, format](const QByteArray& form, const pdf::DocumentCheck::Outcome& checked) {
      return importFormDataPdf(form, data, format, checked);
    };
    const std::optional<QByteArray> made = co_await madeFromCheckedPdf(
        view, formDataAsset(QStringLiteral("form_template.pdf")), make, QStringLiteral("Import Form Data"));
    // No value means that the failure has already been told in a dialog, so there is nothing to
    // save.
    if (made) co_await FileSaveHelper::saveAndLaunchFile(*made, QStringLiteral("form_import.pdf"));
  }

  // These starting values belong together: index 2 is XML and 0 is import, and the caption, format
  // and extension must match them.
  int dataTypeValue_ = 2;
  int processValue_ = 0;
  QString processButtonText_ = QStringLiteral("Import Form Data");
  pdf::FormDataFormat dataFormat_ = pdf::FormDataFormat::xml;
  QString fileExtension_ = QStringLiteral("xml");
};

}  // namespace
}  // namespace import_and_export_form_data_sample

// For callers without a check outcome: the check runs here, on the calling thread.
QByteArray importFormDataPdf(const QByteArray& templateBytes, const QByteArray& data, pdf::FormDataFormat format) {
  return importFormDataPdf(templateBytes, data, format, pdf::LoadedDocument::checkedForEditing(templateBytes));
}

QByteArray importFormDataPdf(const QByteArray& templateBytes, const QByteArray& data, pdf::FormDataFormat format,
                             const pdf::DocumentCheck::Outcome& checked) {
  pdf::LoadedDocument document(templateBytes, {}, checked);
  pdf::FormFields fields(document);
  // Fields that could not be filled are logged and do not stop the import, so a partly filled
  // document is still returned.
  const QStringList skipped = pdf::importFormData(fields, data, format);
  if (!skipped.isEmpty()) qWarning("Form data left these fields as they were: %s", qPrintable(skipped.join(", ")));
  return document.save();
}

QString exportFormDataText(const QByteArray& filledBytes, pdf::FormDataFormat format) {
  return exportFormDataText(filledBytes, format, pdf::LoadedDocument::checkedForEditing(filledBytes));
}

QString exportFormDataText(const QByteArray& filledBytes, pdf::FormDataFormat format,
                           const pdf::DocumentCheck::Outcome& checked) {
  pdf::LoadedDocument document(filledBytes, {}, checked);
  // Works on the document above, which therefore has to be declared first and outlive it.
  const pdf::FormFields fields(document);
  return QString::fromUtf8(pdf::exportFormData(fields, format));
}

std::unique_ptr<SampleViewState> ImportAndExportFormData::createState() {
  return std::make_unique<import_and_export_form_data_sample::ImportAndExportFormDataState>();
}
