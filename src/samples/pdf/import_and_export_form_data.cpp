#include "samples/pdf/import_and_export_form_data.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "pdf/form_data.h"
#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_result_dialog.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_frame.h"

namespace import_and_export_form_data_sample {
namespace {

QByteArray formDataAsset(const QString& name) { return readSampleAsset(QStringLiteral("assets/pdf/") + name); }

class ImportAndExportFormDataState : public SampleViewState {
 public:
  QWidget* build() override {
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
    dataFormat_ = value == 0   ? pdf::FormDataFormat::xfdf
                  : value == 1 ? pdf::FormDataFormat::json
                               : pdf::FormDataFormat::xml;
    fileExtension_ = value == 0 ? QStringLiteral("xfdf") : value == 1 ? QStringLiteral("json") : QStringLiteral("xml");
    setState();
  }

  void processChanged(int value) {
    processValue_ = value;
    processButtonText_ = value == 0 ? QStringLiteral("Import Form Data") : QStringLiteral("Export Form Data");
    setState();
  }

  static QCoro::Task<void> viewTemplate(int process) {
    const QByteArray bytes =
        formDataAsset(process != 0 ? QStringLiteral("export_template.pdf") : QStringLiteral("form_template.pdf"));
    co_await FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("form_template.pdf"));
  }

  // Reads the options at the press; the state is not touched after the wait.
  static QCoro::Task<void> processData(ImportAndExportFormDataState* state) {
    const pdf::FormDataFormat format = state->dataFormat_;
    const QString extension = state->fileExtension_;
    if (state->processValue_ != 0) {
      // The state may go while the worker reads; the dialog goes to its view only if that stays.
      const QPointer<QWidget> view = &state->widget();
      const QByteArray filled = formDataAsset(QStringLiteral("export_template.pdf"));
      const std::function<QByteArray()> read = [filled, format] { return exportFormDataText(filled, format).toUtf8(); };
      const QByteArray utf8 = co_await madeOnWorker(read);
      const QString text = QString::fromUtf8(utf8);
      if (!view) co_return;
      auto* dialog = new PdfResultDialog(extension.toUpper() + QStringLiteral(" Data"), text, view);
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      dialog->open();
      co_return;
    }
    const QByteArray form = formDataAsset(QStringLiteral("form_template.pdf"));
    const QByteArray data = formDataAsset(QStringLiteral("import_data.") + extension);
    const std::function<QByteArray()> make = [form, data, format] { return importFormDataPdf(form, data, format); };
    const QByteArray bytes = co_await madeOnWorker(make);
    co_await FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("form_import.pdf"));
  }

  int dataTypeValue_ = 2;
  int processValue_ = 0;
  QString processButtonText_ = QStringLiteral("Import Form Data");
  pdf::FormDataFormat dataFormat_ = pdf::FormDataFormat::xml;
  QString fileExtension_ = QStringLiteral("xml");
};

}  // namespace
}  // namespace import_and_export_form_data_sample

QByteArray importFormDataPdf(const QByteArray& templateBytes, const QByteArray& data, pdf::FormDataFormat format) {
  pdf::LoadedDocument document(templateBytes);
  pdf::FormFields fields(document);
  const QStringList skipped = pdf::importFormData(fields, data, format);
  if (!skipped.isEmpty()) qWarning("Form data left these fields as they were: %s", qPrintable(skipped.join(", ")));
  return document.save();
}

QString exportFormDataText(const QByteArray& filledBytes, pdf::FormDataFormat format) {
  pdf::LoadedDocument document(filledBytes);
  const pdf::FormFields fields(document);
  return QString::fromUtf8(pdf::exportFormData(fields, format));
}

std::unique_ptr<SampleViewState> ImportAndExportFormData::createState() {
  return std::make_unique<import_and_export_form_data_sample::ImportAndExportFormDataState>();
}
