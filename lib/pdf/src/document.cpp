/*
 * Builds a PDF in memory with PoDoFo and turns it into bytes once. Pages, sections, fonts, images
 * and opacity states are collected in one Data object, and drawing code asks the document for the
 * shared PoDoFo objects it needs, each cached on first use. Text is measured by the chosen font
 * alone where it can draw the line, and by shaped runs otherwise. What depends on the whole
 * document waits for save(): headers and footers with the page count, font subsets, and PDF/A
 * metadata, in that order. After that the document takes no more pages and cannot be saved again.
 */
#include "pdf/document.h"

#include "embedded_font.h"
#include "text_shaper.h"

#include "pdf/bookmark.h"
#include "pdf/font.h"
#include "pdf/graphics.h"
#include "pdf/page.h"
#include "pdf/page_template.h"
#include "pdf/section.h"

#include <podofo/podofo.h>

#include <QDateTime>
#include <QFile>
#include <QHash>

#include <deque>
#include <map>
#include <stdexcept>

namespace pdf {

namespace {

// The cast to pdf_utf8 selects the constructor that decodes UTF-8, so characters outside Latin-1
// survive. The bytes are read up to the first NUL.
PoDoFo::PdfString pdfDocText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData()));
}

// Turns a library error into a standard exception, so that callers can catch it without knowing
// PoDoFo's types.
std::runtime_error pdfDocError(const char* what, const PoDoFo::PdfError& e) {
  return std::runtime_error(std::string(what) + ": " + PoDoFo::PdfError::ErrorName(e.GetError()));
}

// Any family other than Times or Courier falls to Helvetica, and any style but Bold gets the
// regular face.
const char* standardFontName(const Font& font) {
  const bool bold = font.style() == Font::Style::Bold;
  switch (font.family()) {
    case Font::Family::TimesRoman: return bold ? "Times-Bold" : "Times-Roman";
    case Font::Family::Courier: return bold ? "Courier-Bold" : "Courier";
    default: return bold ? "Helvetica-Bold" : "Helvetica";
  }
}

QString xmlEscaped(QString s) { return s.toHtmlEscaped(); }

// Writes a fallback face's subset behind the Type0 font object pages refer to.
void documentEmbedFont(PoDoFo::PdfMemDocument& doc, const EmbeddedFont& face, PoDoFo::PdfObject* type0) {
  // Runs from save(), once the drawing is over. It fills in the object embeddedFontObject()
  // created earlier, because pages already refer to that one.
  const EmbeddedFontProgram program = face.program();
  PoDoFo::PdfVecObjects& objects = doc.GetObjects();
  const PoDoFo::PdfName baseFont(program.baseFont.constData());
  PoDoFo::PdfObject* descriptor = objects.CreateObject("FontDescriptor");
  PoDoFo::PdfDictionary& fd = descriptor->GetDictionary();
  fd.AddKey("FontName", baseFont);
  // In a font descriptor, 4 is the Symbolic bit: the glyphs are not limited to the standard Latin
  // set.
  fd.AddKey("Flags", PoDoFo::pdf_int64(4));
  PoDoFo::PdfArray bbox;
  for (int v : program.bbox) bbox.push_back(PoDoFo::pdf_int64(v));
  fd.AddKey("FontBBox", bbox);
  fd.AddKey("ItalicAngle", PoDoFo::PdfObject(PoDoFo::pdf_int64(0)));
  fd.AddKey("Ascent", PoDoFo::pdf_int64(program.ascent));
  fd.AddKey("Descent", PoDoFo::pdf_int64(program.descent));
  // The ascent stands in for the cap height, and the stem width below is a constant; neither is
  // measured from the face.
  fd.AddKey("CapHeight", PoDoFo::pdf_int64(program.ascent));
  fd.AddKey("StemV", PoDoFo::pdf_int64(80));
  // Compact programs are CFF data and go under FontFile3 with a subtype; the others are TrueType
  // and go under FontFile2, where Length1 gives the size before the stream is compressed. The key
  // here and the CIDFont subtype below must follow the same flag, or readers will parse the data
  // as the wrong format.
  if (!program.fontFile.isEmpty()) {
    PoDoFo::PdfObject* file = objects.CreateObject();
    if (program.compact) file->GetDictionary().AddKey("Subtype", PoDoFo::PdfName("CIDFontType0C"));
    else file->GetDictionary().AddKey("Length1", PoDoFo::pdf_int64(program.fontFile.size()));
    file->GetStream()->Set(program.fontFile.constData(), program.fontFile.size());
    fd.AddKey(program.compact ? "FontFile3" : "FontFile2", file->Reference());
  }
  // One bit for each CID present in the subset, which PDF/A-1 validators compare with the embedded
  // glyphs.
  PoDoFo::PdfObject* cidSet = objects.CreateObject();
  cidSet->GetStream()->Set(program.cidSet.constData(), program.cidSet.size());
  fd.AddKey("CIDSet", cidSet->Reference());

  PoDoFo::PdfObject* cidFont = objects.CreateObject("Font");
  PoDoFo::PdfDictionary& cf = cidFont->GetDictionary();
  cf.AddKey("Subtype", PoDoFo::PdfName(program.compact ? "CIDFontType0" : "CIDFontType2"));
  cf.AddKey("BaseFont", baseFont);
  PoDoFo::PdfDictionary system;
  system.AddKey("Registry", PoDoFo::PdfString("Adobe"));
  system.AddKey("Ordering", PoDoFo::PdfString("Identity"));
  system.AddKey("Supplement", PoDoFo::PdfObject(PoDoFo::pdf_int64(0)));
  cf.AddKey("CIDSystemInfo", system);
  cf.AddKey("FontDescriptor", descriptor->Reference());
  PoDoFo::PdfArray widths;
  // Each code gets a pair of its own, the code and then a list of one width: code 5 with width 600
  // becomes "5 [600]". A code left out would get the format's default width of 1000.
  for (const auto& [code, width] : program.widths) {
    widths.push_back(PoDoFo::pdf_int64(code));
    PoDoFo::PdfArray one;
    one.push_back(PoDoFo::pdf_int64(width));
    widths.push_back(one);
  }
  cf.AddKey("W", widths);
  // For TrueType outlines the CID is used directly as the glyph index; the key has no meaning for
  // CFF fonts.
  if (!program.compact) cf.AddKey("CIDToGIDMap", PoDoFo::PdfName("Identity"));

  // Maps the codes back to characters, without which text in this font could not be copied or
  // searched.
  PoDoFo::PdfObject* toUnicode = objects.CreateObject();
  toUnicode->GetStream()->Set(program.toUnicode.constData(), program.toUnicode.size());

  PoDoFo::PdfDictionary& font = type0->GetDictionary();
  font.AddKey("Subtype", PoDoFo::PdfName("Type0"));
  font.AddKey("BaseFont", baseFont);
  // Identity-H reads text as two-byte codes and takes each as the CID itself, so the strings on
  // the pages must hold CIDs of this face.
  font.AddKey("Encoding", PoDoFo::PdfName("Identity-H"));
  PoDoFo::PdfArray descendants;
  descendants.push_back(cidFont->Reference());
  font.AddKey("DescendantFonts", descendants);
  font.AddKey("ToUnicode", toUnicode->Reference());
}

}  // namespace

// Members are destroyed in reverse order, so the image and opacity wrappers, which were built on
// doc, go before it. Keep doc declared ahead of them.
struct Document::Data {
  Conformance conformance;
  PoDoFo::PdfMemDocument doc;
  FT_Library fontLibrary = nullptr;
  QSizeF pageSize{595, 842};
  QMarginsF margins{40, 40, 40, 40};
  // Sections, pages and images live in deques because references and pointers to them are handed
  // out, and appending to a deque leaves those valid where a vector would move its elements.
  std::deque<Section> sections;
  std::deque<Page> pages;
  QHash<QString, PoDoFo::PdfFont*> fonts;
  // Advance widths at size 1 per face, filled as characters are met (the library's
  // standard-font lookup is a linear search).
  QHash<QString, std::vector<double>> advances;
  QHash<QByteArray, PoDoFo::PdfImage*> images;
  std::deque<PoDoFo::PdfImage> imageStore;
  // Keyed by fill and stroke opacity in thousandths, see opacityState().
  std::map<std::pair<int, int>, std::unique_ptr<PoDoFo::PdfExtGState>> opacities;
  std::vector<PoDoFo::PdfObject*> attachments;
  TextShaper shaper;
  // Faces used so far, each with the Type0 object reserved for it; the object stays an empty shell
  // until save().
  std::vector<std::pair<EmbeddedFont*, PoDoFo::PdfObject*>> embedded;
  bool saved = false;

  // What the chosen font itself can draw, and its width of a text in ems.
  PrimaryFont primary(Document& document, const Font& font) {
    // Both callbacks keep a reference to the document, so the result must not outlive it; the font
    // is captured by value.
    if (font.isStandard())
      return {&TextShaper::standardHas, [&document, font](QStringView t) { return document.primaryWidth(font, t); }};
    EmbeddedFont* face = shaper.faceOf(font);
    // Control characters count as present so that they never send a run to a fallback face. With
    // no face at all, every other character counts as missing.
    return {[face](char32_t c) { return c < 0x20 || (face && face->has(c)); },
            [&document, font](QStringView t) { return document.primaryWidth(font, t); }};
  }
};

Document::Document(Conformance conformance) : d(std::make_unique<Data>()) {
  d->conformance = conformance;
  // Fetched once here, as fontObject() passes its address to each FreeType metrics object.
  d->fontLibrary = d->doc.GetFontLibrary();
  d->doc.SetPdfVersion(conformance == Conformance::A1B ? PoDoFo::ePdfVersion_1_4 : PoDoFo::ePdfVersion_1_7);
  // There is always a section, which is what lets addPage() take the last one unchecked.
  d->sections.emplace_back(*this);
}

// Defined here because Data is complete only in this file.
Document::~Document() = default;

Conformance Document::conformance() const { return d->conformance; }
QSizeF Document::pageSize() const { return d->pageSize; }
// The library's page box is made from this size in addPage(), so a later change does not resize
// boxes that already exist.
void Document::setPageSize(QSizeF size) { d->pageSize = size; }
QMarginsF Document::margins() const { return d->margins; }
void Document::setMargins(QMarginsF margins) { d->margins = margins; }

Page& Document::addPage() { return addPage(d->sections.back()); }

Page& Document::addPage(Section& section) {
  if (d->saved) throw std::runtime_error("The document has been saved");
  // The library page and our Page are appended together, and the index is the count before
  // appending, so the first page gets 0 and both lists stay in step.
  d->doc.CreatePage(PoDoFo::PdfRect(0, 0, d->pageSize.width(), d->pageSize.height()));
  return d->pages.emplace_back(*this, section, int(d->pages.size()), d->pageSize, d->margins);
}

Section& Document::addSection() { return d->sections.emplace_back(*this); }
int Document::pageCount() const { return int(d->pages.size()); }
// An index out of range throws std::out_of_range; a negative one does too, as the cast makes it
// huge.
Page& Document::page(int index) { return d->pages.at(std::size_t(index)); }

// Adds a page only after the last one: with three pages, index 2 gives 2 + 1 < 3, which is false,
// so page 3 is created in the same section as the given page.
Page& Document::pageAfter(const Page& page) {
  if (page.index() + 1 < pageCount()) return this->page(page.index() + 1);
  return addPage(page.section());
}

Bookmark Document::addBookmark(const QString& title, Page& page, QPointF point, const QColor& color) {
  PoDoFo::PdfOutlines* outlines = d->doc.GetOutlines();
  // The outline root is wrapped as a bookmark, so a top-level entry is made by the same code as a
  // nested one.
  Bookmark root(*this, outlines);
  return root.addChild(title, page, point, color);
}

void Document::addAttachment(const QString& fileName, const QByteArray& data, const QString& description,
                             const QString& mimeType) {
  if (d->conformance == Conformance::A1B || d->conformance == Conformance::A2B)
    throw std::runtime_error("PDF/A-1 and PDF/A-2 documents carry no attached files");
  try {
    const QByteArray name = fileName.toUtf8();
    auto spec = PoDoFo::PdfFileSpec(name.constData(), reinterpret_cast<const unsigned char*>(data.constData()),
                                    data.size(), &d->doc, true);
    PoDoFo::PdfObject* object = spec.GetObject();
    PoDoFo::PdfDictionary& dict = object->GetDictionary();
    // The library escapes the name it is given for /F; readers show /F as the file's name.
    dict.AddKey("F", pdfDocText(fileName));
    dict.AddKey("UF", pdfDocText(fileName));
    dict.AddKey("Desc", pdfDocText(description));
    // PDF/A-3 wants each attached file to state its relation to the document.
    dict.AddKey("AFRelationship", PoDoFo::PdfName("Data"));
    PoDoFo::PdfObject* ef = dict.GetKey("EF");
    if (ef && ef->IsDictionary()) {
      PoDoFo::PdfObject* stream = ef->GetDictionary().GetKey("F");
      // The dictionary lookup does not follow references, so the stream is resolved by hand before
      // its keys can be set. If any step finds nothing, the file is still attached, without type,
      // size or date.
      if (stream && stream->IsReference()) stream = d->doc.GetObjects().GetObject(stream->GetReference());
      if (stream && stream->IsDictionary()) {
        stream->GetDictionary().AddKey("Subtype", PoDoFo::PdfName(mimeType.toUtf8().constData()));
        PoDoFo::PdfDictionary params;
        params.AddKey("Size", PoDoFo::pdf_int64(data.size()));
        PoDoFo::PdfString modDate;
        PoDoFo::PdfDate().ToString(modDate);
        params.AddKey("ModDate", modDate);
        stream->GetDictionary().AddKey("Params", params);
      }
    }
    d->doc.AttachFile(spec);
    // Recorded only once attaching has succeeded; addConformance() lists these objects in the
    // catalog.
    d->attachments.push_back(object);
  } catch (const PoDoFo::PdfError& e) {
    throw pdfDocError("Cannot attach the file", e);
  }
}

PoDoFo::PdfFont* Document::fontObject(const Font& font) {
  const QString key = font.faceKey();
  // value() gives null for a face not met yet, which starts the loading below.
  PoDoFo::PdfFont* object = d->fonts.value(key);
  if (!object) {
    try {
      if (font.isStandard()) {
        // Not a PdfError, so it passes the catch below with its message unchanged.
        if (d->conformance != Conformance::None)
          throw std::runtime_error("A PDF/A document embeds every font: standard fonts are not allowed");
        object = d->doc.CreateFont(standardFontName(font), font.style() == Font::Style::Bold, false, false,
                                   PoDoFo::PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                   PoDoFo::PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
      } else {
        const QByteArray& data = font.data();
        if (data.isEmpty()) throw std::runtime_error("The TrueType font has no data");
        // Each face gets its own subset tag.
        const QByteArray prefix = QByteArray("VELTR") + char('A' + d->fonts.size() % 26) + "+";
        // The font object made from these metrics takes them over, so they are not deleted here.
        auto* metrics = new PoDoFo::PdfFontMetricsFreetype(&d->fontLibrary, data.constData(), unsigned(data.size()),
                                                           false, prefix.constData());
        // Subsetting collects the characters as they are drawn, so the font's data can be written
        // only in save(), after the last drawing.
        object = PoDoFo::PdfFontFactory::CreateFontObject(
            metrics, PoDoFo::ePdfFont_Embedded | PoDoFo::ePdfFont_Subsetting,
            PoDoFo::PdfEncodingFactory::GlobalIdentityEncodingInstance(), &d->doc.GetObjects());
      }
    } catch (const PoDoFo::PdfError& e) {
      throw pdfDocError("Cannot load the font", e);
    }
    if (!object) throw std::runtime_error("Cannot load the font");
    d->fonts.insert(key, object);
  }
  // The cached object is shared by every size of the face, so the size is set on each call and
  // holds only until the next call for that face. Ask again before drawing or reading metrics
  // rather than keep the pointer.
  object->SetFontSize(float(font.size()));
  return object;
}

// Returns ems, that is the width at size 1, adding up cached advances without kerning.
double Document::primaryWidth(const Font& font, QStringView text) {
  std::vector<double>& advances = d->advances[font.faceKey()];
  // One slot per UTF-16 unit, 512 KB a face; -1 marks a character not measured yet, since 0 is a
  // valid width.
  if (advances.empty()) advances.assign(0x10000, -1.0);
  const PoDoFo::PdfFontMetrics* metrics = nullptr;
  double width = 0;
  for (QChar c : text) {
    if (c == '\r' || c == '\n') continue;
    double& advance = advances[c.unicode()];
    if (advance < 0) {
      // Fetched only when some character is unmeasured. Measuring at size 1000 and dividing keeps
      // precision: 556 becomes 0.556. It leaves the shared font object at size 1000.
      if (!metrics) metrics = fontObject(font.withSize(1000))->GetFontMetrics();
      advance = metrics->UnicodeCharWidth(c.unicode()) / 1000.0;
    }
    width += advance;
  }
  return width;
}

// An empty result means the line needs no shaping and the chosen font draws it as it stands;
// callers must handle that case, as textWidth() does.
std::vector<ShapedRun> Document::shapeLine(const Font& font, QStringView line) {
  // The common case, a standard font that has every character, costs one look at each.
  if (font.isStandard() && !TextShaper::needsShaping(line, &TextShaper::standardHas)) return {};
  return d->shaper.shape(font, line, d->primary(*this, font));
}

QString Document::undrawnCharacters() const { return d->shaper.undrawn(); }

double Document::textWidth(const Font& font, const QString& text) {
  double widest = 0;
  // The <= gives empty text, or text after a final newline, a pass of its own. For "ab\ncd" (size
  // 5) the start goes 0, 3, 6 and the loop ends.
  for (qsizetype start = 0; start <= text.size();) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    QStringView line = QStringView(text).mid(start, end - start);
    start = end + 1;
    if (line.endsWith(u'\r')) line.chop(1);
    const std::vector<ShapedRun> runs = shapeLine(font, line);
    double width = 0;
    if (runs.empty()) {
      width = primaryWidth(font, line);
    } else {
      for (const ShapedRun& run : runs) width += run.width;
    }
    widest = std::max(widest, width);
  }
  // Widths so far are in ems: a widest line of 2.5 at size 12 gives 30.
  return widest * font.size();
}

// Gives pages an object to refer to before the glyphs needed are known. The face must stay alive
// until save(), which reads its program.
PoDoFo::PdfObject* Document::embeddedFontObject(EmbeddedFont* font) {
  for (const auto& [face, object] : d->embedded)
    if (face == font) return object;
  PoDoFo::PdfObject* object = d->doc.GetObjects().CreateObject("Font");
  d->embedded.emplace_back(font, object);
  return object;
}

double Document::lineHeight(const Font& font) { return fontObject(font)->GetFontMetrics()->GetLineSpacing(); }
double Document::ascent(const Font& font) { return fontObject(font)->GetFontMetrics()->GetAscent(); }

// The encoded bytes themselves are the key, so the same picture used on many pages is stored once.
PoDoFo::PdfImage* Document::imageObject(const QByteArray& encoded) {
  if (PoDoFo::PdfImage* cached = d->images.value(encoded)) return cached;
  PoDoFo::PdfImage& image = d->imageStore.emplace_back(&d->doc);
  try {
    image.LoadFromData(reinterpret_cast<const unsigned char*>(encoded.constData()), encoded.size());
  } catch (const PoDoFo::PdfError& e) {
    throw pdfDocError("Cannot read the image", e);
  }
  if (d->conformance == Conformance::A1B && image.GetObject()->GetDictionary().HasKey("SMask"))
    throw std::runtime_error("PDF/A-1 does not allow transparency: the image has an alpha channel");
  // Cached only after loading and the alpha check, so an image refused once is refused again on
  // the next call.
  d->images.insert(encoded, &image);
  return &image;
}

PoDoFo::PdfExtGState* Document::opacityState(double fill, double stroke) {
  // Rounding to thousandths gives exact integer keys, so nearly equal opacities share a state: 0.5
  // and 0.5001 both become 500.
  const int f = qRound(qBound(0.0, fill, 1.0) * 1000), s = qRound(qBound(0.0, stroke, 1.0) * 1000);
  // Null tells the caller that no state is needed; 0.9996 rounds to 1000 and counts as opaque.
  if (f == 1000 && s == 1000) return nullptr;
  if (d->conformance == Conformance::A1B) throw std::runtime_error("PDF/A-1 does not allow transparency");
  // Looking up a new pair inserts an empty pointer, filled just below.
  auto& state = d->opacities[{f, s}];
  if (!state) {
    state = std::make_unique<PoDoFo::PdfExtGState>(&d->doc);
    state->SetFillOpacity(float(f / 1000.0));
    state->SetStrokeOpacity(float(s / 1000.0));
  }
  return state.get();
}

namespace {

void addConformance(PoDoFo::PdfMemDocument& doc, Conformance conformance,
                    const std::vector<PoDoFo::PdfObject*>& attachments) {
  // save() does not call this for Conformance::None, so what is left over is part 3.
  const int part = conformance == Conformance::A1B ? 1 : conformance == Conformance::A2B ? 2 : 3;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QString producer = QStringLiteral("Veltrane PDF");
  // The information dictionary and the XMP packet must say the same.
  PoDoFo::PdfInfo* info = doc.GetInfo();
  info->SetProducer(pdfDocText(producer));
  info->SetCreator(pdfDocText(producer));
  // Both date forms come from the one `now`, in UTC, so they agree to the second.
  const QByteArray pdfDate = ("D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")) + "Z").toLatin1();
  info->GetObject()->GetDictionary().AddKey("CreationDate", PoDoFo::PdfString(pdfDate.constData()));
  info->GetObject()->GetDictionary().AddKey("ModDate", PoDoFo::PdfString(pdfDate.constData()));
  const QString xmpDate = now.toString(Qt::ISODate);
  // The first arg() fills %1; the second call fills both uses of %2 and of %3 in one pass, so a
  // percent sign in one value cannot be taken for a placeholder.
  const QString xmp = QStringLiteral(
                          "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                          "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                          "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">"
                          "<pdfaid:part>%1</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance></rdf:Description>\n"
                          "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
                          "<xmp:CreateDate>%2</xmp:CreateDate><xmp:ModifyDate>%2</xmp:ModifyDate>"
                          "<xmp:CreatorTool>%3</xmp:CreatorTool></rdf:Description>\n"
                          "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">"
                          "<pdf:Producer>%3</pdf:Producer></rdf:Description>\n"
                          "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
                          .arg(part)
                          .arg(xmpDate, xmlEscaped(producer));
  const QByteArray xmpBytes = xmp.toUtf8();
  PoDoFo::PdfObject* metadata = doc.GetObjects().CreateObject("Metadata");
  metadata->GetDictionary().AddKey("Subtype", PoDoFo::PdfName("XML"));
  // Left uncompressed so that readers of the packet find it.
  PoDoFo::TVecFilters noFilters;
  metadata->GetStream()->Set(xmpBytes.constData(), xmpBytes.size(), noFilters);
  doc.GetCatalog()->GetDictionary().AddKey("Metadata", metadata->Reference());

  QFile iccFile(QStringLiteral(":/pdf/sRGB.icc"));
  if (!iccFile.open(QIODevice::ReadOnly)) throw std::runtime_error("The sRGB colour profile is missing");
  const QByteArray icc = iccFile.readAll();
  PoDoFo::PdfObject* profile = doc.GetObjects().CreateObject();
  // Three colour components, as the profile is RGB; a count that differs from the profile makes
  // the intent invalid.
  profile->GetDictionary().AddKey("N", PoDoFo::pdf_int64(3));
  profile->GetStream()->Set(icc.constData(), icc.size());
  PoDoFo::PdfObject* intent = doc.GetObjects().CreateObject("OutputIntent");
  // This identifier is used for every part of PDF/A, not just the first.
  intent->GetDictionary().AddKey("S", PoDoFo::PdfName("GTS_PDFA1"));
  intent->GetDictionary().AddKey("OutputConditionIdentifier", PoDoFo::PdfString("sRGB IEC61966-2.1"));
  intent->GetDictionary().AddKey("Info", PoDoFo::PdfString("sRGB IEC61966-2.1"));
  intent->GetDictionary().AddKey("DestOutputProfile", profile->Reference());
  PoDoFo::PdfArray intents;
  intents.push_back(intent->Reference());
  doc.GetCatalog()->GetDictionary().AddKey("OutputIntents", intents);

  if (!attachments.empty()) {
    PoDoFo::PdfArray af;
    for (PoDoFo::PdfObject* a : attachments) af.push_back(a->Reference());
    doc.GetCatalog()->GetDictionary().AddKey("AF", af);
  }
}

}  // namespace

QByteArray Document::save() {
  if (d->saved) throw std::runtime_error("The document has been saved");
  try {
    // Taken before any header is drawn, so each one can show the final total.
    const int count = pageCount();
    for (Page& page : d->pages) {
      Graphics& g = page.graphics();
      const Section& section = page.section();
      const QMarginsF m = page.margins();
      if (section.top()) {
        g.setOrigin({m.left(), m.top()});
        section.top()->render(g, page.index() + 1, count);
      }
      if (section.bottom()) {
        // Origins are measured from the top: height 842, bottom margin 40 and a footer 20 high put
        // it at 782.
        g.setOrigin({m.left(), page.size().height() - m.bottom() - section.bottomHeight()});
        section.bottom()->render(g, page.index() + 1, count);
      }
      // Must come after the header and footer, which still draw on the page, and before the fonts
      // are embedded, which need every character used.
      g.finish();
    }
    for (PoDoFo::PdfFont* font : std::as_const(d->fonts))
      if (font->IsSubsetting()) font->EmbedSubsetFont();
    for (const auto& [face, object] : d->embedded) documentEmbedFont(d->doc, *face, object);
    if (d->conformance != Conformance::None) addConformance(d->doc, d->conformance, d->attachments);
    // Set before writing, because the fonts and metadata are now in the document and a second run
    // would add them again.
    d->saved = true;
    PoDoFo::PdfRefCountedBuffer buffer;
    PoDoFo::PdfOutputDevice device(&buffer);
    d->doc.Write(&device);
    // Copies the bytes, as the buffer ends with this function.
    return QByteArray(buffer.GetBuffer(), qsizetype(device.GetLength()));
  } catch (const PoDoFo::PdfError& e) {
    throw pdfDocError("PDF write failed", e);
  }
}

// The live document, not a copy: changes made through it end up in what save() writes.
PoDoFo::PdfMemDocument& Document::podofo() { return d->doc; }

}  // namespace pdf
