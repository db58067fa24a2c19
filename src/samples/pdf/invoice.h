#pragma once

#include "model/sample_view.h"

// Draws a one-page invoice with Helvetica and a built-in grid look.
class InvoicePdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("InvoicePdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
