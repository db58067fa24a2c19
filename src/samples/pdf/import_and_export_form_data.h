#pragma once

#include <QByteArray>
#include <QString>

#include "model/sample_view.h"
#include "pdf/document_check.h"

namespace pdf {
enum class FormDataFormat;
}

// Imports a data file into the form template or shows the data of a filled form, as XFDF, JSON or XML.
class ImportAndExportFormData : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ImportAndExportFormData"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

// The template with the data file's values in its fields.
QByteArray importFormDataPdf(const QByteArray& templateBytes, const QByteArray& data, pdf::FormDataFormat format);
// The filled form's data as text.
QString exportFormDataText(const QByteArray& filledBytes, pdf::FormDataFormat format);
// The same for a document `checked` has passed for editing already.
QByteArray importFormDataPdf(const QByteArray& templateBytes, const QByteArray& data, pdf::FormDataFormat format,
                             const pdf::DocumentCheck::Outcome& checked);
QString exportFormDataText(const QByteArray& filledBytes, pdf::FormDataFormat format,
                           const pdf::DocumentCheck::Outcome& checked);
