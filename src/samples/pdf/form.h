#pragma once

#include <QByteArray>
#include <QString>

#include "model/sample_view.h"
#include "pdf/document_check.h"

// Fills the registration form template from the screen's fields.
class FormFillingPdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("FormFillingPdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

struct FormFillingValues {
  QString name;
  QString email;
  QString date;
  int choice = 0;  // index of the gender option
  QString state;
  bool checked = true;
};

// The form template with its name, e-mail, date of birth, gender, state and newsletter fields set.
// Throws std::invalid_argument for a value the template's fields do not offer. `undrawn`, when
// given, gets the characters no installed font has (drawn as the replacement character).
QByteArray makeFilledFormPdf(const QByteArray& templateBytes, const FormFillingValues& values,
                             QString* undrawn = nullptr);
// The same for a template `checked` has passed for editing already.
QByteArray makeFilledFormPdf(const QByteArray& templateBytes, const FormFillingValues& values, QString* undrawn,
                             const pdf::DocumentCheck::Outcome& checked);
