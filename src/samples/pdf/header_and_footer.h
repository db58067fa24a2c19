#pragma once

#include <QByteArray>
#include <QList>

#include "model/sample_view.h"

// A short book excerpt with a running header and footer, a linked table of contents and bookmarks.
class HeaderAndFooterPdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("HeaderAndFooterPdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

// A contents entry: the title, a space and dots from the title's rounded width (plus 20 for a
// chapter, 40 for a sub-entry) up to 470, each dot counting 3.614.
QString contentsEntryText(const QString& title, double titleWidth, bool chapterLevel);

// The excerpt's document from its five images (cover, three figures, rule), in that numbering.
QByteArray makeHeaderAndFooterPdf(const QList<QByteArray>& images);
