#pragma once

#include <QByteArray>
#include <QString>

#include "model/sample_view.h"

// Draws a course-completion certificate from a name, a course and a date.
class CourseCompletionCertificatePdf : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("CourseCompletionCertificatePdf"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

// One landscape A4 page naming the person, the course and the date. `undrawn`, when given, gets
// the characters no installed font has (drawn as the replacement character).
QByteArray makeCertificatePdf(const QString& name, const QString& course, const QString& date,
                              QString* undrawn = nullptr);
