/*
 * Shapes lines of text into runs, writes them as content stream operators and embeds the faces
 * they use. Drawing only reserves an empty indirect font dictionary per face, which the resources
 * refer to at once; finish() fills in those same dictionaries, so it has to follow the last
 * draw(). Measuring and drawing shape a line with the same arguments, which keeps widths in step
 * with what is drawn.
 */
#include "appearance_text.h"

#include "embedded_font.h"
#include "pdf/font.h"
#include "text_shaper.h"

#include <qpdf/QPDF.hh>

#include <QByteArray>

namespace pdf {

namespace {

// Fixed notation with three decimals, since PDF numbers have no exponent form: 0.00001 becomes
// 0.000, not 1e-05.
std::string appearanceNumber(double v) { return QByteArray::number(v, 'f', 3).toStdString(); }

QPDFObjectHandle appearanceStream(QPDF& qpdf, const QByteArray& data) {
  return QPDFObjectHandle::newStream(&qpdf, data.toStdString());
}

// Everything goes to the fallback faces: DejaVu Sans, then Noto Sans CJK.
const PrimaryFont appearancePrimary{[](char32_t) { return false; }, [](QStringView) { return 0.0; }};

}  // namespace

AppearanceText::AppearanceText(QPDF& qpdf) : qpdf_(qpdf), shaper_(std::make_unique<TextShaper>()) {}
AppearanceText::~AppearanceText() = default;

bool AppearanceText::needsFallback(const QString& text) {
  return TextShaper::needsShaping(text, &TextShaper::standardHas);
}

QString AppearanceText::undrawn() const { return shaper_->undrawn(); }

// Run widths are per unit of font size, so runs of 1.5 and 0.5 at size 10 give 20 points.
double AppearanceText::width(const QString& line, double size) {
  double width = 0;
  for (const ShapedRun& run : shaper_->shape(Font(Font::Family::Helvetica, size), line, appearancePrimary, true))
    width += run.width;
  return width * size;
}

// The operators set no colour, so the text takes the fill colour in force where the caller puts
// them. An empty line gives no glyphs to write.
std::string AppearanceText::draw(const QString& line, double size, double x, double y, QPDFObjectHandle resources) {
  const std::vector<ShapedRun> runs =
      shaper_->shape(Font(Font::Family::Helvetica, size), line, appearancePrimary, true);
  // The handle shares the caller's dictionary, so fonts added here appear in its resources; an
  // existing font dictionary keeps its other entries.
  if (!resources.getKey("/Font").isDictionary()) resources.replaceKey("/Font", QPDFObjectHandle::newDictionary());
  QPDFObjectHandle fonts = resources.getKey("/Font");
  std::string ops;
  double pen = x;
  for (const ShapedRun& run : runs) {
    if (!run.font) continue;  // nothing is left to a chosen font here
    // A face's position in the list is its resource name, the third being /VFB2, so entries may be
    // appended but not reordered between draws.
    size_t index = 0;
    while (index < fonts_.size() && fonts_[index].first != run.font) ++index;
    if (index == fonts_.size())
      fonts_.emplace_back(run.font, qpdf_.makeIndirectObject(QPDFObjectHandle::newDictionary()));
    const std::string name = "/VFB" + std::to_string(index);
    fonts.replaceKey(name, fonts_[index].second);
    // The marked-content span opens before BT and closes after ET under the same condition, which
    // keeps the operators balanced.
    if (!run.actualText.isEmpty()) ops += TextShaper::actualTextSpan(run.actualText).toStdString();
    ops += "BT " + name + ' ' + appearanceNumber(size) + " Tf\n";
    // Td moves from the previous Td position, not from the end of the glyph shown, and BT resets
    // that to zero. Glyphs at x 100 and 106 therefore write 100, then 6.
    double gx0 = 0, gy0 = 0;
    for (const ShapedGlyph& g : run.glyphs) {
      const double gx = pen + g.x * size, gy = y + g.y * size;
      const int code = run.font->use(g.glyph, g.text);
      // Identity-H reads two bytes per code, hence four hex digits: 42 is written as 002a.
      ops += appearanceNumber(gx - gx0) + ' ' + appearanceNumber(gy - gy0) + " Td <" +
             QByteArray::number(code, 16).rightJustified(4, '0').toStdString() + "> Tj\n";
      gx0 = gx;
      gy0 = gy;
    }
    ops += "ET\n";
    if (!run.actualText.isEmpty()) ops += "EMC\n";
    pen += run.width * size;
  }
  return ops;
}

void AppearanceText::finish() {
  for (auto& [face, type0] : fonts_) {
    const EmbeddedFontProgram program = face->program();
    const std::string baseFont = "/" + program.baseFont.toStdString();
    QPDFObjectHandle descriptor = qpdf_.makeIndirectObject(QPDFObjectHandle::newDictionary());
    descriptor.replaceKey("/Type", QPDFObjectHandle::newName("/FontDescriptor"));
    descriptor.replaceKey("/FontName", QPDFObjectHandle::newName(baseFont));
    descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(4));
    descriptor.replaceKey("/FontBBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                           program.bbox[0], program.bbox[1], program.bbox[2], program.bbox[3])));
    descriptor.replaceKey("/ItalicAngle", QPDFObjectHandle::newInteger(0));
    descriptor.replaceKey("/Ascent", QPDFObjectHandle::newInteger(program.ascent));
    descriptor.replaceKey("/Descent", QPDFObjectHandle::newInteger(program.descent));
    descriptor.replaceKey("/CapHeight", QPDFObjectHandle::newInteger(program.ascent));
    descriptor.replaceKey("/StemV", QPDFObjectHandle::newInteger(80));
    // The key must match the outline format: compact (CFF) data goes under FontFile3 with a
    // subtype, TrueType under FontFile2 with its uncompressed length.
    if (!program.fontFile.isEmpty()) {
      QPDFObjectHandle file = appearanceStream(qpdf_, program.fontFile);
      if (program.compact) file.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/CIDFontType0C"));
      else file.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(program.fontFile.size()));
      descriptor.replaceKey(program.compact ? "/FontFile3" : "/FontFile2", file);
    }
    descriptor.replaceKey("/CIDSet", appearanceStream(qpdf_, program.cidSet));

    QPDFObjectHandle cidFont = qpdf_.makeIndirectObject(QPDFObjectHandle::newDictionary());
    cidFont.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    cidFont.replaceKey("/Subtype", QPDFObjectHandle::newName(program.compact ? "/CIDFontType0" : "/CIDFontType2"));
    cidFont.replaceKey("/BaseFont", QPDFObjectHandle::newName(baseFont));
    QPDFObjectHandle system = QPDFObjectHandle::newDictionary();
    system.replaceKey("/Registry", QPDFObjectHandle::newString("Adobe"));
    system.replaceKey("/Ordering", QPDFObjectHandle::newString("Identity"));
    system.replaceKey("/Supplement", QPDFObjectHandle::newInteger(0));
    cidFont.replaceKey("/CIDSystemInfo", system);
    cidFont.replaceKey("/FontDescriptor", descriptor);
    QPDFObjectHandle widths = QPDFObjectHandle::newArray();
    // Each code gets its own width array, so code 5 with width 600 becomes 5 [600].
    for (const auto& [code, width] : program.widths) {
      widths.appendItem(QPDFObjectHandle::newInteger(code));
      widths.appendItem(QPDFObjectHandle::newArray({QPDFObjectHandle::newInteger(width)}));
    }
    cidFont.replaceKey("/W", widths);
    // Only CIDFontType2 takes this map; identity means the codes are the glyph indices of the
    // embedded file.
    if (!program.compact) cidFont.replaceKey("/CIDToGIDMap", QPDFObjectHandle::newName("/Identity"));

    // Filled in place, because the resources of streams already drawn refer to this object.
    type0.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    type0.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type0"));
    type0.replaceKey("/BaseFont", QPDFObjectHandle::newName(baseFont));
    type0.replaceKey("/Encoding", QPDFObjectHandle::newName("/Identity-H"));
    type0.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({cidFont}));
    type0.replaceKey("/ToUnicode", appearanceStream(qpdf_, program.toUnicode));
  }
}

// The box starts at 0,0, so the operators must use coordinates from the widget's bottom-left
// corner. The whole /AP dictionary is replaced, which also drops any rollover or down appearance.
void AppearanceText::setNormalAppearance(QPDF& qpdf, QPDFObjectHandle widget, const std::string& ops, double w,
                                         double h, QPDFObjectHandle resources) {
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&qpdf, ops);
  QPDFObjectHandle dict = stream.getDict();
  dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  dict.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, w, h)));
  dict.replaceKey("/Resources", resources);
  QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
  ap.replaceKey("/N", stream);
  widget.replaceKey("/AP", ap);
}

}  // namespace pdf
