/*
 * Draws a one-page course certificate from three text fields and saves it. The text rows write
 * into the state's strings, and a press copies those into a coroutine that makes the PDF, reports
 * undrawn characters in the notice and then hands the bytes to the save helper. makeCertificatePdf
 * needs no widget and lays its lines from top to bottom, each moved down by the extra height of
 * those before it.
 */
#include "samples/pdf/certificate.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <algorithm>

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
    // The press reads notice_ when it happens, not when the frame is made, so it finds the label
    // that is created further down.
    auto* frame = new PdfSampleFrame(
        QStringLiteral("This sample shows how to create a course completion certificate from a name, a course "
                       "title and a date."),
        {},
        {{QStringLiteral("Generate PDF"),
          [this] { startDetached(generatePdf(nameController_, courseController_, dateController_, notice_)); }}},
        model().textColor, model().buttonColor);
    const QColor text = model().textColor;
    // The row callbacks only store the text and do not call setState, so typing asks for no
    // rebuild; the next press takes the latest strings.
    frame->addContent(pdfTextFieldRow(QStringLiteral("Name"), nameController_, text,
                                      [this](const QString& value) { nameController_ = value; }));
    frame->addContent(pdfTextFieldRow(QStringLiteral("Course"), courseController_, text,
                                      [this](const QString& value) { courseController_ = value; }));
    frame->addContent(pdfTextFieldRow(QStringLiteral("Date"), dateController_, text,
                                      [this](const QString& value) { dateController_ = value; }));
    notice_ = pdfUndrawnNotice({});
    frame->addContent(notice_);
    return frame;
  }

 private:
  // Takes the fields as they are at the press; the screen's notice says, before the wait, which
  // characters could not be drawn. Nothing of the state is touched after the wait.
  static QCoro::Task<void> generatePdf(QString name, QString course, QString date, QPointer<QLabel> notice) {
    QString undrawn;
    const QByteArray bytes = makeCertificatePdf(name, course, date, &undrawn);
    // The guard is null once the label has been destroyed; the file is saved either way.
    if (notice) setPdfUndrawnNotice(notice, undrawn);
    co_await FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("Certificate.pdf"));
  }

  // The day the screen opened, written as "December 13, 2026" whatever the app's language.
  QString dateController_ = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM d, yyyy"));
  QString nameController_ = QStringLiteral("Ravi Menon");
  QString courseController_ = QStringLiteral("Getting Started with PDF Development");
  QDateTime selectedDate_ = QDateTime::currentDateTime();
  QPointer<QLabel> notice_;  // the screen's, gone when it is rebuilt or closed
};

}  // namespace
}  // namespace certificate_sample

QByteArray makeCertificatePdf(const QString& name, const QString& course, const QString& date, QString* undrawn) {
  using pdf::Font;
  const QColor accent(0, 116, 227);
  const QColor ink(51, 51, 51);
  pdf::Document document;
  document.setPageSize(QSizeF(842, 595));
  pdf::Page& page = document.addPage();
  pdf::Graphics& g = page.graphics();
  const QSizeF area = page.clientSize();
  g.drawRectangle(QRectF(QPointF(0, 0), area), pdf::Pen{accent, 4, {}});
  // Inset by 10 on each side: the corner moves in by 10 and the size shrinks by 20.
  g.drawRectangle(QRectF(QPointF(10, 10), area - QSizeF(20, 20)), pdf::Pen{accent, 1, {}});
  const pdf::TextFormat centred{pdf::TextAlignment::Center, pdf::VerticalAlignment::Middle};
  // What the user typed shrinks to the width inside the frame and then wraps; what follows moves
  // down by the lines it adds.
  double below = 0;
  // Draws one text centred in a box 20 in from both sides and adds any excess height to below. A
  // name that takes 80 in its 45-high box adds 35, so the next text starts at 265 + 35 = 300. Text
  // that takes less adds 0 and pulls nothing up. The calls must therefore stay in page order.
  auto line = [&](const QString& text, const Font& font, const QColor& colour, double top, double height) {
    const QRectF rect(20, top + below, area.width() - 40, height);
    const QRectF taken = g.drawFittedString(text, font, colour, rect, centred);
    below += std::max(0.0, taken.height() - height);
  };
  line(QStringLiteral("CERTIFICATE OF COMPLETION"), Font(Font::Family::Helvetica, 32, Font::Style::Bold), accent, 70,
       50);
  line(QStringLiteral("This is to certify that"), Font(Font::Family::TimesRoman, 18), ink, 150, 30);
  line(name, Font(Font::Family::Helvetica, 30, Font::Style::Bold), ink, 195, 45);
  // Drawn after the name, so that below already counts its extra lines. For a name that fits, the
  // rule is 5 under its box, which ends at 195 + 45 = 240.
  g.drawLine(pdf::Pen{ink, 0.75, {}}, QPointF(area.width() / 2 - 180, 245 + below),
             QPointF(area.width() / 2 + 180, 245 + below));
  line(QStringLiteral("has successfully completed the course"), Font(Font::Family::TimesRoman, 18), ink, 265, 30);
  line(course, Font(Font::Family::Helvetica, 22, Font::Style::Bold), accent, 305, 36);
  line(QStringLiteral("on ") + date, Font(Font::Family::TimesRoman, 18), ink, 355, 30);
  // Asked for after the last text, so the answer can cover the whole page; a null pointer means
  // the caller does not want it.
  if (undrawn) *undrawn = document.undrawnCharacters();
  return document.save();
}

std::unique_ptr<SampleViewState> CourseCompletionCertificatePdf::createState() {
  return std::make_unique<certificate_sample::CertificatePdfState>();
}
