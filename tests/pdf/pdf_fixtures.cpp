#include "pdf_fixtures.h"

#include "pdf/form_field_builder.h"
#include "pdf/loaded_document.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

namespace pdffix {

QByteArray textPdf(const QStringList& pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(72);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  painter.setFont(QFont("DejaVu Sans", 11));
  for (int i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    int y = 60;
    for (const QString& line : pages[i].split('\n')) {
      painter.drawText(QPointF(50, y), line);
      y += 16;
    }
  }
  painter.end();
  return bytes;
}

QByteArray formPdf() {
  pdf::LoadedDocument doc(textPdf({"Name\nEmail\nGender\nState\nNewsletter\nTopics\nSignature"}));
  pdf::FormFieldBuilder form(doc);
  form.addText(0, "name", QRectF(150, 45, 200, 20), "Simone");
  form.addText(0, "email", QRectF(150, 65, 200, 20), "simone@example.com");
  form.addRadioGroup(0, "gender", {{"male", QRectF(150, 85, 14, 14)}, {"female", QRectF(200, 85, 14, 14)}}, "female");
  form.addComboBox(0, "state", QRectF(150, 105, 120, 18), {"Alabama", "Alaska", "Arizona"}, "Alaska");
  form.addCheckBox(0, "newsletter", QRectF(150, 125, 14, 14), true);
  form.addListBox(0, "topics", QRectF(150, 145, 120, 50), {"PDF", "Forms", "Signatures"}, {"Forms"}, true);
  form.addSignature(0, "signature", QRectF(150, 200, 150, 40));
  return doc.save();
}

QImage render(const QByteArray& pdf, int page, const QString& password) {
  QByteArray copy = pdf;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.setPassword(password);
  doc.load(&buffer);
  const QSizeF points = doc.pagePointSize(page);
  return doc.render(page, points.toSize());
}

QByteArray run(const QString& program, const QStringList& args, int* exitCode) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000)) {
    ADD_FAILURE() << program.toStdString() << " did not run";
    return {};
  }
  if (exitCode) *exitCode = process.exitCode();
  return process.readAllStandardOutput();
}

QString writeTemp(const QString& name, const QByteArray& bytes) {
  const QString path = QDir::temp().filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
  return path;
}

}  // namespace pdffix
