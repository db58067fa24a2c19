#include "samples/pdf/certificate.h"

#include <QDateTime>
#include <QLocale>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "pdf/document.h"
#include "pdf/font.h"
#include "pdf/graphics.h"
#include "pdf/page.h"
#include "pdf/pen.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_sample_fields.h"
#include "samples/pdf/pdf_sample_frame.h"

namespace certificate_sample {
namespace {

class CertificatePdfState : public SampleViewState {
 public:
  QWidget* build() override {
    auto* frame = new PdfSampleFrame(
        QStringLiteral("This sample shows how to create a course completion certificate from a name, a course "
                       "title and a date."),
        {},
        {{QStringLiteral("Generate PDF"),
          [this] { startDetached(generatePdf(nameController_, courseController_, dateController_)); }}},
        model().textColor, model().buttonColor);
    const QColor text = model().textColor;
    frame->addContent(pdfTextFieldRow(QStringLiteral("Name"), nameController_, text,
                                      [this](const QString& value) { nameController_ = value; }));
    frame->addContent(pdfTextFieldRow(QStringLiteral("Course"), courseController_, text,
                                      [this](const QString& value) { courseController_ = value; }));
    frame->addContent(pdfTextFieldRow(QStringLiteral("Date"), dateController_, text,
                                      [this](const QString& value) { dateController_ = value; }));
    return frame;
  }

 private:
  // Takes the fields as they are at the press; nothing of the state is touched after the wait.
  static QCoro::Task<void> generatePdf(QString name, QString course, QString date) {
    co_await FileSaveHelper::saveAndLaunchFile(makeCertificatePdf(name, course, date),
                                               QStringLiteral("Certificate.pdf"));
  }

  // The day the screen opened, written as "December 13, 2026" whatever the app's language.
  QString dateController_ = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM d, yyyy"));
  QString nameController_ = QStringLiteral("Ravi Menon");
  QString courseController_ = QStringLiteral("Getting Started with PDF Development");
  QDateTime selectedDate_ = QDateTime::currentDateTime();
};

}  // namespace
}  // namespace certificate_sample

QByteArray makeCertificatePdf(const QString& name, const QString& course, const QString& date) {
  using pdf::Font;
  const QColor accent(0, 116, 227);
  const QColor ink(51, 51, 51);
  pdf::Document document;
  document.setPageSize(QSizeF(842, 595));
  pdf::Page& page = document.addPage();
  pdf::Graphics& g = page.graphics();
  const QSizeF area = page.clientSize();
  g.drawRectangle(QRectF(QPointF(0, 0), area), pdf::Pen{accent, 4, {}});
  g.drawRectangle(QRectF(QPointF(10, 10), area - QSizeF(20, 20)), pdf::Pen{accent, 1, {}});
  const pdf::TextFormat centred{pdf::TextAlignment::Center, pdf::VerticalAlignment::Middle};
  auto line = [&](const QString& text, const Font& font, const QColor& colour, double top, double height) {
    g.drawString(text, font, colour, QRectF(20, top, area.width() - 40, height), centred);
  };
  line(QStringLiteral("CERTIFICATE OF COMPLETION"), Font(Font::Family::Helvetica, 32, Font::Style::Bold), accent, 70,
       50);
  line(QStringLiteral("This is to certify that"), Font(Font::Family::TimesRoman, 18), ink, 150, 30);
  line(name, Font(Font::Family::Helvetica, 30, Font::Style::Bold), ink, 195, 45);
  g.drawLine(pdf::Pen{ink, 0.75, {}}, QPointF(area.width() / 2 - 180, 245), QPointF(area.width() / 2 + 180, 245));
  line(QStringLiteral("has successfully completed the course"), Font(Font::Family::TimesRoman, 18), ink, 265, 30);
  line(course, Font(Font::Family::Helvetica, 22, Font::Style::Bold), accent, 305, 36);
  line(QStringLiteral("on ") + date, Font(Font::Family::TimesRoman, 18), ink, 355, 30);
  return document.save();
}

std::unique_ptr<SampleViewState> CourseCompletionCertificatePdf::createState() {
  return std::make_unique<certificate_sample::CertificatePdfState>();
}
