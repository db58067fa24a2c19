/*
 * Builds PDF templates, form data files and a signature picture, and writes them under one root
 * folder. Each builder returns finished bytes and assetWrite stores them, so builders never touch
 * the disk. Documents with fields are made in two stages: assetLabelledPage saves a plain page,
 * then a LoadedDocument reopens those bytes and a FormFieldBuilder puts fields over the drawn
 * frames. The import data comes from the unfilled form, filled in memory and exported, so field
 * names and option values must agree between assetForm and assetImportData.
 */
#include "sample_document_assets.h"

#include "pdf/document.h"
#include "pdf/font.h"
#include "pdf/form_data.h"
#include "pdf/form_field_builder.h"
#include "pdf/form_fields.h"
#include "pdf/graphics.h"
#include "pdf/loaded_document.h"
#include "pdf/page.h"
#include "pdf/pen.h"
#include "pdf/text_element.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <stdexcept>

namespace {

using pdf::Font;

const Font assetBody(Font::Family::TimesRoman, 11);
const Font assetHeading(Font::Family::Helvetica, 16, Font::Style::Bold);
const Font assetLabel(Font::Family::Helvetica, 11);

// The path is relative to root, and its parent folders are made on the way. A folder that could
// not be made shows up as a failed open. An existing file is replaced, and a short write throws
// just as a failed open does.
void assetWrite(const QDir& root, const QString& path, const QByteArray& bytes) {
  root.mkpath(QFileInfo(path).path());
  QFile file(root.filePath(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    throw std::runtime_error("Cannot write " + root.filePath(path).toStdString());
}

// One entry per paragraph: adjacent literals join into one string, so the space at the end of each
// piece matters and only a comma starts a new paragraph. The text is read as Latin-1, so keep to
// those characters. assetAnnotationTemplate takes entries 0 to 2 by index and sets them between
// fixed headings, so their order and length matter there too.
const char* const assetExcerpt[] = {
    "A portable document keeps its pages exactly as they were made. Fonts, pictures and drawings travel inside "
    "the file, so a PDF opened on another machine shows the same lines in the same places. This is why offices "
    "send contracts, statements and forms as PDF files rather than as editable text.",
    "Inside, a PDF file is a set of numbered objects: dictionaries, arrays, numbers, names and streams. A cross-"
    "reference table at the end tells a reader where each object starts, so it can open page 300 without "
    "reading the pages before it. Incremental updates append new objects and a new table, leaving the earlier "
    "bytes untouched; digital signatures rely on exactly that.",
    "Every page has a content stream: a short program of drawing operators. Text is placed with a font and a "
    "position, lines and curves are stroked or filled, and pictures are drawn as external objects. Because the "
    "operators name glyphs rather than words, a PDF reader has to rebuild words and lines when it extracts text.",
    "Annotations lie on top of the page: notes, highlights, shapes, links and form widgets. Each carries its own "
    "appearance, a small drawing that readers show as it is. Flattening an annotation copies that drawing into "
    "the page content, after which it can no longer be moved, edited or removed.",
    "Interactive forms collect answers in text fields, check boxes, radio buttons, lists and combo boxes. The "
    "values can be exported as XFDF, the XML form of the PDF standard, or in JSON and plain XML, and imported "
    "again into an empty copy of the same form.",
    "Security settings protect a PDF with passwords. The user password opens the document; the owner password "
    "lifts restrictions such as printing or copying. Older files use RC4 keys of 40 or 128 bits, newer ones AES "
    "with 128 or 256 bits, and PDF 2.0 defines revision 6 of the AES-256 handler.",
    "Archival PDF, known as PDF/A, forbids everything that could change the look of a page over the years: "
    "every font is embedded, colours are tied to an output intent, and encryption is not allowed. A PDF/A-3 "
    "file may carry attachments such as the XML data of an invoice.",
};

// Text pages in Times, a heading on the first: the excerpt the text samples read.
QByteArray assetExcerptPdf(int repeats) {
  pdf::Document doc;
  pdf::Page& first = doc.addPage();
  first.graphics().drawString("Portable Documents in Practice", assetHeading, Qt::black, QPointF(0, 0));
  // Stands for the title just drawn, as if it had been laid out down to y 30. The first part
  // heading therefore starts at 30 + 16 = 46.
  pdf::LayoutResult at{&first, QRectF(0, 0, 515, 30)};
  for (int r = 0; r < repeats; ++r) {
    // Each draw returns the page and bounds where its text ended, and the next one continues from
    // there. Going through at.page rather than first is what lets the text move on to later pages.
    at = pdf::TextElement(QStringLiteral("Part %1").arg(r + 1), Font(Font::Family::Helvetica, 13, Font::Style::Bold))
             .draw(*at.page, QRectF(0, at.bounds.bottom() + 16, 515, 0));
    for (const char* paragraph : assetExcerpt) {
      at = pdf::TextElement(QString::fromLatin1(paragraph), assetBody, Qt::black,
                            pdf::TextFormat{pdf::TextAlignment::Justify, pdf::VerticalAlignment::Top})
               .draw(*at.page, QRectF(0, at.bounds.bottom() + 10, 515, 0));
    }
  }
  return doc.save();
}

// One page whose text sits where the annotation sample's shapes go (page coordinates).
QByteArray assetAnnotationTemplate() {
  pdf::Document doc;
  pdf::Page& page = doc.addPage();
  // Page coordinates less the margins: the graphics draw in the client area.
  pdf::Graphics& g = page.graphics();
  // Nothing flows from here on: every block has a fixed place. The first paragraph starts at 60
  // and has to end above "Usage" at 218, and the pair starting at 340 has to end above
  // "Introduction" at 652. Longer excerpts would run into those headings.
  g.drawString("Portable Documents in Practice", assetHeading, Qt::black, QPointF(20, 20));
  pdf::TextElement(QString::fromLatin1(assetExcerpt[0]), assetBody).draw(page, QRectF(20, 60, 475, 0));
  g.drawString("Usage", Font(Font::Family::Helvetica, 12, Font::Style::Bold), Qt::black, QPointF(25, 218));
  g.drawString("Open the file, add notes and shapes, save it: the annotations travel with the document.", assetLabel,
               Qt::black, QPointF(25, 238));
  g.drawString("Chapter 1 Conceptual Overview", Font(Font::Family::Helvetica, 14, Font::Style::Bold), Qt::black,
               QRectF(43, 270, 449, 46), pdf::TextFormat{pdf::TextAlignment::Center, pdf::VerticalAlignment::Middle});
  // Joined into one element so that the second paragraph follows the first without its height
  // being worked out here.
  pdf::TextElement(QString::fromLatin1(assetExcerpt[1]) + "\n" + QString::fromLatin1(assetExcerpt[2]), assetBody)
      .draw(page, QRectF(20, 340, 475, 0));
  g.drawString("Introduction", Font(Font::Family::Helvetica, 14, Font::Style::Bold), Qt::black, QPointF(22, 652));
  g.drawString("1", assetLabel, Qt::black, QRectF(435, 731, 74, 44),
               pdf::TextFormat{pdf::TextAlignment::Center, pdf::VerticalAlignment::Middle});
  return doc.save();
}

QByteArray assetStatement() {
  pdf::Document doc;
  pdf::Page& page = doc.addPage();
  pdf::Graphics& g = page.graphics();
  g.drawString("Credit Card Statement", assetHeading, Qt::black, QPointF(0, 0));
  g.drawString("Card ending 4417    Statement date: November 30, 2026", assetLabel, Qt::black, QPointF(0, 30));
  // The closing balance below is typed in, not added up, so it must be kept in step with these
  // rows: the five purchases come to 254.25, and less the payment of 200.00 that leaves 54.25.
  const char* rows[][3] = {{"Nov 02", "Harbour Books", "42.90"}, {"Nov 05", "City Transit", "18.00"},
                           {"Nov 11", "Green Grocer", "63.15"},  {"Nov 17", "Northwind Energy", "120.40"},
                           {"Nov 24", "Lantern Cafe", "9.80"},   {"Nov 28", "Payment received", "-200.00"}};
  double y = 70;
  for (const auto& row : rows) {
    g.drawString(row[0], assetLabel, Qt::black, QPointF(0, y));
    g.drawString(row[1], assetLabel, Qt::black, QPointF(80, y));
    // Right-aligned in a box ending at 380 + 135 = 515, the same right edge as the rules and the
    // balance line.
    g.drawString(row[2], assetLabel, Qt::black, QRectF(380, y, 135, 14), pdf::TextFormat{pdf::TextAlignment::Right});
    g.drawLine(pdf::Pen{QColor(200, 200, 200), 0.5, {}}, QPointF(0, y + 17), QPointF(515, y + 17));
    y += 24;
  }
  // After six rows of 24, y has gone from 70 to 214, so the balance sits at 224, below the last
  // rule at 207.
  g.drawString("New balance: 54.25", Font(Font::Family::Helvetica, 12, Font::Style::Bold), Qt::black,
               QRectF(300, y + 10, 215, 16), pdf::TextFormat{pdf::TextAlignment::Right});
  return doc.save();
}

QStringList assetStates() {
  // assetForm and assetImportData pick "Alabama", "Oregon" and "Colorado" from this list by their
  // text, so the spelling must match there.
  return {"Alabama",     "Alaska",       "Arizona",        "Arkansas",       "California",    "Colorado",
          "Connecticut", "Delaware",     "Florida",        "Georgia",        "Hawaii",        "Idaho",
          "Illinois",    "Indiana",      "Iowa",           "Kansas",         "Kentucky",      "Louisiana",
          "Maine",       "Maryland",     "Massachusetts",  "Michigan",       "Minnesota",     "Mississippi",
          "Missouri",    "Montana",      "Nebraska",       "Nevada",         "New Hampshire", "New Jersey",
          "New Mexico",  "New York",     "North Carolina", "North Dakota",   "Ohio",          "Oklahoma",
          "Oregon",      "Pennsylvania", "Rhode Island",   "South Carolina", "South Dakota",  "Tennessee",
          "Texas",       "Utah",         "Vermont",        "Virginia",       "Washington",    "West Virginia",
          "Wisconsin",   "Wyoming"};
}

// Labels in the page's left column and frames where the fields go (page coordinates).
QByteArray assetLabelledPage(const QString& title, const QStringList& labels, double top, const QList<QRectF>& frames,
                             const QList<QPair<QPointF, QString>>& notes = {}) {
  pdf::Document doc;
  pdf::Page& page = doc.addPage();
  pdf::Graphics& g = page.graphics();
  // Callers give page coordinates, while the graphics draw from the client area's corner. Each
  // position has this origin taken off, so the drawing lines up with form fields placed later in
  // page coordinates.
  const QPointF client = page.clientOrigin();
  g.drawString(title, assetHeading, Qt::black, QPointF(60, 60) - client);
  // Rows are 40 apart, a step the callers repeat in their own rectangles. With top 120, label 2 is
  // drawn at 120 + 80 + 4 = 204, inside the row that starts at 200 and is 20 high.
  for (int i = 0; i < labels.size(); ++i)
    g.drawString(labels[i], assetLabel, Qt::black, QPointF(60, top + i * 40 + 4) - client);
  for (const QRectF& frame : frames)
    g.drawRectangle(frame.translated(-client), pdf::Pen{QColor(150, 150, 150), 0.5, {}});
  for (const auto& [at, text] : notes) g.drawString(text, assetLabel, Qt::black, at - client);
  return doc.save();
}

QByteArray assetSignatureTemplate() {
  const QStringList labels{"Name", "Title", "Company", "E-mail", "Place", "Date", "Signature"};
  QList<QRectF> frames;
  // Frames for the first six labels only. The seventh row, at 120 + 6 * 40 = 360, belongs to the
  // signature field, which gets no drawn frame.
  for (int i = 0; i < 6; ++i) frames << QRectF(170, 120 + i * 40, 250, 20);
  pdf::LoadedDocument doc(assetLabelledPage("Service Agreement", labels, 120, frames));
  pdf::FormFieldBuilder form(doc);
  const char* names[] = {"name", "title", "company", "email", "place", "date"};
  const char* values[] = {"Ines Kaplan", "Facilities manager", "Harbour Estates", "ines.kaplan@example.com",
                          "Rotterdam",   "December 1, 2026"};
  // The same rectangle as the drawn frame above; change both together or the field leaves its
  // frame.
  for (int i = 0; i < 6; ++i) form.addText(0, names[i], QRectF(170, 120 + i * 40, 250, 20), values[i]);
  form.addSignature(0, "signature", QRectF(170, 360, 250, 50));
  return doc.save();
}

// The form the form samples fill, export and import; `filled` gives the export template.
QByteArray assetForm(bool filled) {
  // The labels fall on rows 120, 160, 200, 240, 280 and 320. Only the text fields and the combo
  // box have frames; gender at 240 and newsletter at 320 do without.
  const QStringList labels{"Name", "E-mail", "Date of birth", "Gender", "State", "Newsletter"};
  const QList<QRectF> frames{QRectF(170, 120, 250, 20), QRectF(170, 160, 250, 20), QRectF(170, 200, 250, 20),
                             QRectF(170, 280, 150, 20)};
  const QList<QPair<QPointF, QString>> notes{
      {QPointF(190, 244), "Male"}, {QPointF(270, 244), "Female"}, {QPointF(350, 244), "Unspecified"}};
  pdf::LoadedDocument doc(assetLabelledPage("Registration Form", labels, 120, frames, notes));
  pdf::FormFieldBuilder form(doc);
  form.addText(0, "name", QRectF(170, 120, 250, 20), filled ? "Simone Bauer" : "");
  form.addText(0, "email", QRectF(170, 160, 250, 20), filled ? "simone.bauer@example.com" : "");
  form.addText(0, "dob", QRectF(170, 200, 250, 20), filled ? "March 3, 1991" : "");
  // The buttons are 14 high in a row of 20, so starting 3 down, at 243, centres them. Each caption
  // in the notes starts 20 to the right of its button. The lower-case names are the values
  // assetImportData selects by; the captions are only drawn text.
  form.addRadioGroup(0, "gender",
                     {{"male", QRectF(170, 243, 14, 14)},
                      {"female", QRectF(250, 243, 14, 14)},
                      {"unspecified", QRectF(330, 243, 14, 14)}},
                     filled ? "female" : "");
  // Even the unfilled form names a state, the first in the list, while its text fields and radio
  // group get empty strings.
  form.addComboBox(0, "state", QRectF(170, 280, 150, 20), assetStates(), filled ? "Oregon" : "Alabama");
  form.addCheckBox(0, "newsletter", QRectF(170, 323, 14, 14), filled);
  return doc.save();
}

QByteArray assetImportData(pdf::FormDataFormat format) {
  // The document is only a means to the data: it is filled, exported and dropped without being
  // saved. Starting from the same unfilled form as form_template.pdf keeps the field names in the
  // data equal to those in the template.
  pdf::LoadedDocument doc(assetForm(false));
  pdf::FormFields fields(doc);
  fields.setText(fields.indexOf("name"), "Amaru Quispe");
  fields.setText(fields.indexOf("email"), "amaru.quispe@example.com");
  fields.setText(fields.indexOf("dob"), "July 21, 1988");
  // Choices are set by option value, so these strings must be among those assetForm gives the
  // group and the combo box.
  fields.select(fields.indexOf("gender"), {"male"});
  fields.select(fields.indexOf("state"), {"Colorado"});
  fields.setChecked(fields.indexOf("newsletter"), true);
  return pdf::exportFormData(fields, format);
}

QByteArray assetSignaturePicture() {
  QImage image(120, 120, QImage::Format_ARGB32);
  // Clears the undefined pixels of a new image and leaves the ground transparent, which PNG keeps,
  // so whatever lies under the picture shows between the strokes.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(20, 40, 140), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath path(QPointF(10, 80));
  // The two curves meet at (60, 60). The control points around it, (45, 110) and (70, 30), lie
  // almost on one line through it, so the stroke passes without a visible corner.
  path.cubicTo(30, 10, 45, 110, 60, 60);
  path.cubicTo(70, 30, 85, 95, 110, 40);
  painter.drawPath(path);
  painter.drawLine(QPointF(10, 100), QPointF(110, 100));
  // Finishes the drawing before the image is encoded below.
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

// Each builder starts from nothing, so the order of these calls is free. The first failed write
// throws out of here, leaving the files already written in place and the later ones unmade.
void makeSampleDocumentAssets(const QDir& root) {
  assetWrite(root, "pdf/annotation_template.pdf", assetAnnotationTemplate());
  assetWrite(root, "pdf/portable_documents_template.pdf", assetExcerptPdf(6));
  assetWrite(root, "pdf/digital_signature_template.pdf", assetSignatureTemplate());
  assetWrite(root, "pdf/credit_card_statement.pdf", assetStatement());
  assetWrite(root, "pdf/form_template.pdf", assetForm(false));
  assetWrite(root, "pdf/export_template.pdf", assetForm(true));
  assetWrite(root, "pdf/import_data.xfdf", assetImportData(pdf::FormDataFormat::xfdf));
  assetWrite(root, "pdf/import_data.json", assetImportData(pdf::FormDataFormat::json));
  assetWrite(root, "pdf/import_data.xml", assetImportData(pdf::FormDataFormat::xml));
  assetWrite(root, "images/pdf/signature.png", assetSignaturePicture());
}
