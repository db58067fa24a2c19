#pragma once

#include <QByteArray>
#include <QString>

#include "model/sample_view.h"
#include "pdf/document_check.h"

// Finds a text in the book excerpt and highlights every match.
class FindTextPdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("FindTextPdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

struct FoundTextPdf {
  int matches = 0;
  QByteArray bytes;  // the document with its highlights; empty when nothing matched
  // The check's note on pages read in part (DocumentCheck::readInPartNote), where a match may be
  // missing; empty when every page was read whole.
  QString readInPart;
};

// Highlights every occurrence of `text` (ignoring case) on every page of the document.
FoundTextPdf makeFindTextPdf(const QByteArray& documentBytes, const QString& text);
// The same with the outcome of the document's check for a find of `text`; throws its refusal.
FoundTextPdf makeFindTextPdf(const QByteArray& documentBytes, const QString& text,
                             const pdf::DocumentCheck::Outcome& checked);
