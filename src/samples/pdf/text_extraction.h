#pragma once

#include <QString>

#include "model/sample_view.h"

// Shows a book excerpt and extracts its text into a dialog.
class TextExtractionPdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("TextExtractionPdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

// The excerpt the text samples read, an asset under "assets/pdf/".
inline const QString textExtractionTemplate = QStringLiteral("portable_documents_template.pdf");
