/*
 * Draws the look of an existing signature field, an optional frame, image and text, as one content
 * stream set as the normal appearance of the field's widget. The drawing has its origin at the
 * widget's bottom left, while the look's rectangles are measured from the top, so vertical
 * positions are turned over. Image and text each register the resource their operators name. What
 * comes back is the text the fallback faces report as undrawn.
 */
#include "pdf/signature_appearance.h"

#include "pdf/loaded_document.h"
#include "appearance_text.h"
#include "qpdf_page.h"

#include <QImage>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QUtil.hh>

#include <sstream>
#include <stdexcept>

namespace pdf {

namespace {

using Handle = QPDFObjectHandle;

std::string lookNumber(qreal v) { return QString::number(v, 'f', 3).toStdString(); }

// Encodes the text in WinAnsi, with '?' for what that lacks. Parentheses and backslashes are
// escaped, as they would otherwise end or alter the PDF string: a(b becomes (a\(b).
std::string lookLiteral(const QString& text) {
  std::string out = "(";
  for (char c : QUtil::utf8_to_win_ansi(text.toStdString(), '?')) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

// A PDF image in RGB carries no alpha, so transparency goes into a second, gray image of the same
// size, attached as a soft mask.
Handle lookImage(QPDF& qpdf, const QByteArray& encoded) {
  const QImage image = QImage::fromData(encoded).convertToFormat(QImage::Format_RGBA8888);
  // Converting an image that failed to decode gives a null image again, so one check after both
  // steps is enough.
  if (image.isNull()) throw std::runtime_error("Cannot read the signature image");
  std::string rgb, alpha;
  rgb.reserve(size_t(image.width() * image.height() * 3));
  alpha.reserve(size_t(image.width() * image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      // Four bytes a pixel: pixel 2 has its colour in bytes 8 to 10 and its alpha in byte 11.
      rgb.append(reinterpret_cast<const char*>(line + x * 4), 3);
      alpha.push_back(char(line[x * 4 + 3]));
    }
  }
  auto stream = [&](const std::string& data, const char* space) {
    Handle s = Handle::newStream(&qpdf, data);
    Handle dict = s.getDict();
    dict.replaceKey("/Type", Handle::newName("/XObject"));
    dict.replaceKey("/Subtype", Handle::newName("/Image"));
    dict.replaceKey("/Width", Handle::newInteger(image.width()));
    dict.replaceKey("/Height", Handle::newInteger(image.height()));
    dict.replaceKey("/ColorSpace", Handle::newName(space));
    dict.replaceKey("/BitsPerComponent", Handle::newInteger(8));
    return s;
  };
  Handle picture = stream(rgb, "/DeviceRGB");
  if (image.hasAlphaChannel()) picture.getDict().replaceKey("/SMask", stream(alpha, "/DeviceGray"));
  return picture;
}

}  // namespace

QString drawSignatureAppearance(LoadedDocument& document, const QString& fieldName, const SignatureAppearance& look) {
  QPDF& qpdf = document.qpdf();
  QPDFAcroFormDocumentHelper form(qpdf);
  Handle widget = Handle::newNull();
  for (QPDFFormFieldObjectHelper field : form.getFormFields()) {
    if (field.getFieldType() != "/Sig" || field.getFullyQualifiedName() != fieldName.toStdString()) continue;
    const std::vector<QPDFAnnotationObjectHelper> widgets = form.getAnnotationsForField(field);
    // A field without widgets leaves this null and ends in the same error as an unknown name.
    if (!widgets.empty()) widget = QPDFAnnotationObjectHelper(widgets.front()).getObjectHandle();
  }
  if (widget.isNull()) throw std::invalid_argument("No signature field is named " + fieldName.toStdString());
  const Handle::Rectangle r = widget.getKey("/Rect").getArrayAsRectangle();
  // Only the size is kept: the appearance is drawn from its own origin, wherever the widget lies
  // on the page.
  const qreal w = std::abs(r.urx - r.llx), h = std::abs(r.ury - r.lly);

  std::ostringstream draw;
  QString undrawn;
  Handle resources = Handle::newDictionary();
  if (look.frame) draw << "0 G 1 w 0 0 " << lookNumber(w) << ' ' << lookNumber(h) << " re S\n";
  if (!look.image.isEmpty()) {
    Handle xobjects = Handle::newDictionary();
    xobjects.replaceKey("/Im0", lookImage(qpdf, look.image));
    resources.replaceKey("/XObject", xobjects);
    const QRectF& i = look.imageRect;
    // An image fills the unit square, which cm scales and moves. In a widget 50 high, a rectangle
    // whose bottom is 40 from the top starts at 10.
    draw << "q " << lookNumber(i.width()) << " 0 0 " << lookNumber(i.height()) << ' ' << lookNumber(i.left()) << ' '
         << lookNumber(h - i.bottom()) << " cm /Im0 Do Q\n";
  }
  if (!look.text.isEmpty()) {
    Handle fonts = Handle::newDictionary();
    fonts.replaceKey("/Helv", qpdfHelveticaFont());
    resources.replaceKey("/Font", fonts);
    const QStringList lines = QString(look.text).remove('\r').split('\n');
    // Helvetica's ascender and descender, per point of size.
    const qreal ascent = 0.718 * look.fontSize, lineHeight = (0.718 + 0.207) * look.fontSize;
    // Centres the lines as a block. At size 10 a line takes 9.25, so two in a box 30 high start
    // 5.75 below its top; a block taller than the box runs over both edges equally.
    const qreal top = look.textRect.top() + (look.textRect.height() - lineHeight * lines.size()) / 2;
    // Text Helvetica cannot encode (a name in Polish, Greek, Han or Arabic) puts the whole box
    // in the embedded fallback faces: one typeface, not Helvetica and DejaVu line by line.
    AppearanceText fallback(qpdf);
    const bool anyFallback = AppearanceText::needsFallback(lines.join('\n'));
    draw << "0 g\n";
    for (int i = 0; i < lines.size(); ++i) {
      // The baseline lies one ascent below the line's top, counted from the widget's bottom: with
      // h 50, top 5.75 and size 10, the first is at 37.07.
      const qreal baseline = h - (top + i * lineHeight + ascent);
      if (anyFallback) {
        draw << fallback.draw(lines[i], look.fontSize, look.textRect.left(), baseline, resources);
        continue;
      }
      draw << "BT /Helv " << lookNumber(look.fontSize) << " Tf 1 0 0 1 " << lookNumber(look.textRect.left()) << ' '
           << lookNumber(baseline) << " Tm " << lookLiteral(lines[i]) << " Tj ET\n";
    }
    fallback.finish();
    undrawn = fallback.undrawn();
  }
  AppearanceText::setNormalAppearance(qpdf, widget, draw.str(), w, h, resources);
  return undrawn;
}

}  // namespace pdf
