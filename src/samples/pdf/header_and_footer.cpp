/*
 * Builds an illustrated PDF excerpt with a contents page, links, bookmarks, a page header and a
 * page footer, and saves and launches it when the button is pressed. The button's task reads five
 * images, has makeHeaderAndFooterPdf produce the bytes and hands them to FileSaveHelper. The
 * running text is a chain: the layout result of one paragraph gives the page and height from which
 * the next is placed, so the drawing calls must keep the document's order. The contents page is
 * created early but filled row by row as headings are placed, since a link needs the heading's
 * final page and position.
 */
#include "samples/pdf/header_and_footer.h"

#include <cmath>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "model/model.h"
#include "pdf/bookmark.h"
#include "pdf/document.h"
#include "pdf/graphics.h"
#include "pdf/page.h"
#include "pdf/page_template.h"
#include "pdf/pen.h"
#include "pdf/section.h"
#include "pdf/text_element.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_frame.h"

namespace header_and_footer_sample {
namespace {

// Used twice: as the large title on the title page and as the small text in the page header, so a
// longer title has to fit the header's 515 by 50 box as well.
const QString kTitle = QStringLiteral("Inside PDF: How a Document Is Made");
const QString kAuthor = QStringLiteral("Ellis Marrow");
const QString kForeword = QStringLiteral("Priya Castellane");

// The \r\n pairs separate paragraphs, and list items in the later texts, within one string, so a
// whole passage goes through a single addParagraph call and yields a single layout result to
// continue from.
const QString kIntroduction = QStringLiteral(
    "Adobe Systems Incorporated's Portable Document Format (PDF) is the de facto standard for the accurate, "
    "reliable, and platform-independent representation of a paged document. It is the only universally accepted "
    "file format that allows pixel-perfect layouts. In addition, PDF supports user interaction and collaborative "
    "workflows that are not possible with printed documents.\r\n"
    "PDF documents have been in widespread use for years, and dozens of free and commercial PDF readers, "
    "editors, and libraries are readily available. However, despite this popularity, it is still difficult to "
    "find a succinct guide to the native PDF format. Understanding the internal workings of a PDF makes it "
    "possible to dynamically generate PDF documents: a program can write the objects, the page content and "
    "the cross-references itself and produce a faithful file without any desktop publishing tool.");
const QString kStandard = QStringLiteral(
    "PDF was originally a proprietary format. It was officially released as an open standard on July 1, 2008, "
    "and published by the International Organization for Standardization as ISO 32000-1:2008. A copy of the "
    "reference is freely available to anyone who wants to read or write the format.");
const QString kConceptual = QStringLiteral(
    "We will begin with a conceptual overview of a simple PDF document. This chapter is designed to be a brief "
    "orientation before diving in and creating a real document from scratch.\r\n"
    "A PDF file can be divided into four parts: a header, a body, a cross-reference table, and a trailer. The "
    "header marks the file as a PDF, the body defines the visible document, the cross-reference table lists "
    "the location of everything in the file, and the trailer provides instructions for reading the file.");
const QString kFigureNote = QStringLiteral("Every PDF file must have these four components.");
const QString kHeader = QStringLiteral(
    "The header is simply a PDF version number and an arbitrary sequence of binary data. The binary data "
    "prevents naive applications from processing the PDF as a text file, which would corrupt the file since "
    "a PDF typically consists of both plain text and binary data, such as a binary font file embedded in it "
    "for the readers that need the exact glyphs.");
const QString kBody = QStringLiteral(
    "The body of a PDF contains the entire visible document. The minimum elements required in a valid PDF "
    "body are:\r\n"
    "1. A page tree\r\n"
    "2. Pages\r\n"
    "3. Resources\r\n"
    "4. Content\r\n"
    "5. The catalog\r\n"
    "The page tree serves as the root of the document. In the simplest case, it is just a list of the pages "
    "in the document. Each page is defined as an independent entity with metadata, such as its dimensions, "
    "and a reference to its resources and content, which are defined separately. Together, the page tree and "
    "page objects create the paper that composes the document.\r\n"
    "Resources are objects that are required to render a page. For example, a single font is typically used "
    "across several pages, so storing the font information in an external resource is much more efficient. "
    "A content object defines the text and graphics that actually show up on the page. Together, content "
    "objects and resources define the appearance of an individual page. Finally, the document's catalog tells "
    "applications where to start reading the document, often just the root of the page tree.");
const QString kCrossReference = QStringLiteral(
    "After the header and the body comes the cross-reference table. It records the byte location of each "
    "object in the body of the file. This enables random access of the document, so when rendering a page, "
    "only the objects required for that page are read in from the file. This makes PDFs much faster than "
    "their PostScript predecessors, which had to read in the entire file before processing it.");
const QString kTrailer = QStringLiteral(
    "Finally, we come to the last component of a PDF document. The trailer tells applications how to start "
    "reading the file. At minimum, it contains three things:\r\n"
    "1. A reference to the catalog which links to the root of the document.\r\n"
    "2. The location of the cross-reference table.\r\n"
    "3. The size of the cross-reference table.\r\n"
    "Since a trailer is all you need to begin processing a document, PDFs are typically read back-to-front: "
    "first, the end of the file is found, and then you read backwards until you arrive at the beginning of "
    "the trailer. After that, you should have all the information you need to load any page in the PDF.");
const QString kSummary = QStringLiteral(
    "To conclude our conceptual overview, a PDF document has a header, a body, a cross-reference table, and a "
    "trailer. The header identifies the document as a PDF, the body contains the objects that draw the pages, "
    "the cross-reference table locates those objects, and the trailer ties everything together for a reader.");

// Body text size. The contents entries use the same family and size but build their own font,
// because chapter rows are bold.
const pdf::Font kBodyFont(pdf::Font::Family::Helvetica, 13);

// Body text, a main title or a sub-title into the bounds; the layout result of the text.
pdf::LayoutResult addParagraph(pdf::Page& page, const QString& text, const QRectF& bounds, bool isTitle,
                               bool mainTitle = false) {
  // Starts as justified body text and is overridden for titles only; mainTitle has no effect
  // unless isTitle is set too. A sub-title keeps the justified alignment and changes just the
  // font.
  pdf::Font font = kBodyFont;
  pdf::TextAlignment alignment = pdf::TextAlignment::Justify;
  if (isTitle && mainTitle) {
    font = pdf::Font(pdf::Font::Family::Helvetica, 24);
    alignment = pdf::TextAlignment::Center;
  } else if (isTitle) {
    font = pdf::Font(pdf::Font::Family::Helvetica, 18, pdf::Font::Style::Bold);
  }
  // Callers go on from the returned page and bounds rather than from the page they passed in,
  // because long text may end on a later page.
  return pdf::TextElement(text, font, Qt::black, {alignment}).draw(page, bounds);
}

// One contents entry, its page number and a link over what it draws.
pdf::LayoutResult addTableOfContents(pdf::Page& page, const QString& title, const QRectF& bounds, bool isTitle,
                                     int pageNumber, double headingTop, pdf::Page& headingPage) {
  // Here isTitle means a chapter-level row, bold and not indented; addHeading passes its mainTitle
  // flag for it.
  const pdf::Font font(pdf::Font::Family::Helvetica, 13, isTitle ? pdf::Font::Style::Bold : pdf::Font::Style::Regular);
  const double L = bounds.left(), T = bounds.top(), w = bounds.width(), h = bounds.height();
  // The number has its own column at x 480 and is not part of the entry text, so the numbers line
  // up whatever the title's length. It shares the T + 5 top with the entry to stay on the same
  // row.
  page.graphics().drawString(QString::number(pageNumber), font, Qt::black, QRectF(480, T + 5, w, h));
  // Sub-entries move 20 to the right and their link gets 20 narrower, so both levels end at the
  // same right edge: with L 20 and w 470, a chapter link spans 20 to 490 and a sub-entry's 40 to
  // 490.
  const double x = isTitle ? L : L + 20;
  const double lw = isTitle ? w : w - 20;
  // The title is measured in the row's own font, since bold and regular widths differ and the
  // width decides how many dots follow.
  const QString entry = contentsEntryText(title, page.document().textWidth(font, title), isTitle);
  const pdf::LayoutResult result = pdf::TextElement(entry, font).draw(page, QRectF(x, T + 5, w, h));
  // The link covers the entry as drawn.
  page.addDocumentLink(QRectF(x, result.bounds.top(), lw, result.bounds.height()), headingPage, {20, headingTop});
  return result;
}

// Adds a top-level bookmark. The returned one can be passed to the overload below as the parent of
// further bookmarks.
pdf::Bookmark addBookmark(pdf::Document& doc, pdf::Page& page, const QString& title, QPointF location) {
  return doc.addBookmark(title, page, location, Qt::black);
}
pdf::Bookmark addBookmark(pdf::Bookmark& parent, pdf::Page& page, const QString& title, QPointF location) {
  return parent.addChild(title, page, location, Qt::black);
}

class HeaderAndFooterPdfState : public SampleViewState {
 public:
  QWidget* build() override {
    return new PdfSampleFrame(
        QStringLiteral("This sample shows how to create a PDF document with a header and footer. Also, the "
                       "generated PDF document contains hyperlinks, bookmarks, and table of contents."),
        {}, {{QStringLiteral("Generate PDF"), [] { startDetached(generatePdf()); }}}, model().textColor,
        model().buttonColor);
  }

 private:
  // Nothing of the state is touched after the wait.
  static QCoro::Task<void> generatePdf() {
    // Filled in file order, so image1.jpg becomes images[0] and image5.jpg becomes images[4];
    // makeHeaderAndFooterPdf picks its pictures by these positions.
    QList<QByteArray> images;
    for (int i = 1; i <= 5; ++i) images << readSampleAsset(QStringLiteral("images/pdf/image%1.jpg").arg(i));
    // The whole document is made before the only wait. The bytes are a local of the coroutine, so
    // they last until the save has ended, even if the screen is closed meanwhile.
    const QByteArray bytes = makeHeaderAndFooterPdf(images);
    co_await FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("HeaderAndFooter.pdf"));
  }
};

}  // namespace
}  // namespace header_and_footer_sample

std::unique_ptr<SampleViewState> HeaderAndFooterPdf::createState() {
  return std::make_unique<header_and_footer_sample::HeaderAndFooterPdfState>();
}

// Pads a title with dots up to the page number's column. The counter is an x position on the page:
// it starts at the row's left edge (20 for a chapter, 40 for a sub-entry, as addTableOfContents
// places them) plus the rounded title width, and each dot adds 3.614 until 470 is reached. A
// chapter title 100.4 wide starts at 120 and gets 97 dots; the same width in a sub-entry starts at
// 140 and gets 92. A title that already reaches 470 gets only the trailing space.
QString contentsEntryText(const QString& title, double titleWidth, bool chapterLevel) {
  QString entry = title + ' ';
  // The 20 and 40 must follow the left edge and the indent used by addTableOfContents; if those
  // move, the dots end too early or run into the number at 480.
  double counter = std::round(titleWidth) + (chapterLevel ? 20 : 40);
  while (counter < 470) {
    entry += '.';
    counter += 3.614;
  }
  return entry;
}

namespace {

// The cover, and the title page with the author and the foreword.
void addTitlePages(pdf::Document& doc, const QList<QByteArray>& images) {
  using namespace header_and_footer_sample;
  pdf::Page& cover = doc.addPage();
  cover.graphics().drawImage(images[0], {50, 50, 425, 642});

  pdf::Page& titlePage = doc.addPage();
  // The texts below are centred in a box as wide as the client area, starting at x 0, and differ
  // only in their top.
  const double W = titlePage.clientSize().width();
  const double H = titlePage.clientSize().height();
  pdf::TextElement(kTitle, pdf::Font(pdf::Font::Family::TimesRoman, 30), Qt::black, {pdf::TextAlignment::Center})
      .draw(titlePage, {0, 60, W, H});
  // A strip 5 high, from 110 to 115, between the title at 60 and the author at 130.
  titlePage.graphics().drawImage(images[4], {40, 110, 435, 5});
  pdf::TextElement(QStringLiteral("By\r\n") + kAuthor,
                   pdf::Font(pdf::Font::Family::Helvetica, 16, pdf::Font::Style::Bold), Qt::black,
                   {pdf::TextAlignment::Center})
      .draw(titlePage, {0, 130, W, H});
  pdf::TextElement(QStringLiteral("Foreword by ") + kForeword, pdf::Font(pdf::Font::Family::Helvetica, 20), Qt::black,
                   {pdf::TextAlignment::Center})
      .draw(titlePage, {0, 220, W, H});
}

// The title above a line at the top of every page, and "Page n of m" at the bottom.
void setPageTemplates(pdf::Section& section) {
  using namespace header_and_footer_sample;
  auto header = std::make_shared<pdf::PageTemplate>(QSizeF(515, 50));
  header->setTransparency(0.6);
  header->drawString(kTitle, pdf::Font(pdf::Font::Family::Helvetica, 10), Qt::black, {0, 0, 515, 50},
                     {pdf::TextAlignment::Right, pdf::VerticalAlignment::Middle});
  // Drawn at 49 so that the line lies just inside the template's height of 50.
  header->drawLine(pdf::Pen{Qt::gray, 1, {}}, {0, 49}, {515, 49});
  section.setTop(header);
  auto footer = std::make_shared<pdf::PageTemplate>(QSizeF(515, 50));
  footer->setTransparency(0.6);
  footer->drawCompositeField(QStringLiteral("Page {0} of {1}"), pdf::defaultFont(), Qt::black, {450, 35});
  section.setBottom(footer);
}

}  // namespace

// Lays out the excerpt from top to bottom and returns the saved file. `result` holds where the
// last text ended and `entry` where the last contents row ended; each heading moves both on.
QByteArray makeHeaderAndFooterPdf(const QList<QByteArray>& images) {
  using namespace header_and_footer_sample;
  // Checked before anything is drawn, because images[4] is the highest index used. More than five
  // images are accepted and the rest ignored.
  if (images.size() < 5) throw std::runtime_error("The excerpt needs five images");
  pdf::Document doc;

  addTitlePages(doc, images);

  // The second section's templates come before its first page: their heights come off every
  // page's client area, the contents page's included.
  pdf::Section& section = doc.addSection();
  setPageTemplates(section);

  // This reference is used until the last heading, while further pages are added, so pages must
  // stay where they are in memory as the document grows.
  pdf::Page& contents = section.addPage();
  const double H = contents.clientSize().height();
  addParagraph(contents, QStringLiteral("Table of Contents"), {20, 60, 495, H}, true, true);

  pdf::Page& page4 = doc.addPage();
  pdf::LayoutResult result = addParagraph(page4, QStringLiteral("Introduction"), {20, 25, 495, H}, true, true);
  // The first row has a fixed top of 110, below the contents title; later rows start where the
  // previous one ended.
  pdf::LayoutResult entry = addTableOfContents(contents, QStringLiteral("Introduction"), {20, 110, 470, H}, true, 4,
                                               result.bounds.top(), *result.page);
  addBookmark(doc, *result.page, QStringLiteral("Introduction"), result.bounds.topLeft());
  result = addParagraph(*result.page, kIntroduction, {20, result.bounds.bottom() + 20, 495, H}, false);

  // A heading, its contents entry under the previous one and its bookmark; then its text 20 below.
  auto addHeading = [&](const QString& title, bool mainTitle, int number, pdf::Bookmark* parent,
                        const QString& text) -> std::optional<pdf::Bookmark> {
    // The order matters: the heading is drawn first because the contents link and the bookmark
    // need its page and top, and both are made before the text below, which overwrites `result`
    // with its own end.
    result = addParagraph(*result.page, title, {20, result.bounds.bottom() + 25, 495, H}, true, mainTitle);
    entry = addTableOfContents(contents, title, {20, entry.bounds.bottom(), 470, H}, mainTitle, number,
                               result.bounds.top(), *result.page);
    // Without a parent the bookmark goes to the top level. This is separate from mainTitle: "The
    // PDF Standard" is styled as a sub-title yet has a top-level bookmark.
    std::optional<pdf::Bookmark> mark = parent ? addBookmark(*parent, *result.page, title, result.bounds.topLeft())
                                               : addBookmark(doc, *result.page, title, result.bounds.topLeft());
    result = addParagraph(*result.page, text, {20, result.bounds.bottom() + 20, 495, H}, false);
    return mark;
  };
  addHeading(QStringLiteral("The PDF Standard"), false, 4, nullptr, kStandard);
  // Kept as the parent of the chapter's later bookmarks. addHeading returns a value on every call,
  // so it can be dereferenced below.
  std::optional<pdf::Bookmark> chapter =
      addHeading(QStringLiteral("Chapter 1 Conceptual Overview"), true, 4, nullptr, kConceptual);

  // The note's layout result is dropped here, so `result` still describes the end of the previous
  // chapter text until startAt replaces it.
  pdf::Page& figurePage = doc.addPage();
  figurePage.graphics().drawImage(images[1], {10, 0, 495, 600});
  addParagraph(figurePage, kFigureNote, {20, 620, 495, H}, false);

  // Headings at a fixed place start from a result that ends there.
  auto startAt = [&](pdf::Page& page, double top) { result = {&page, QRectF(20, 0, 495, top - 25)}; };
  // addHeading puts a heading 25 below the last bottom, so startAt takes the 25 off beforehand: a
  // top of 15 gives a rectangle of height -10 whose bottom is -10, and -10 + 25 is 15. QRectF
  // allows the negative height.
  startAt(doc.addPage(), 15);
  addHeading(QStringLiteral("Header"), false, 6, &*chapter, kHeader);
  addHeading(QStringLiteral("Body"), false, 6, &*chapter, kBody);

  pdf::Page& xrefPage = doc.addPage();
  xrefPage.graphics().drawImage(images[2], {20, 0, 300, 400});
  // The picture above ends at 400, and the heading comes 25 below it.
  startAt(xrefPage, 425);
  addHeading(QStringLiteral("Cross-Reference Table"), false, 7, &*chapter, kCrossReference);
  addHeading(QStringLiteral("Trailer"), false, 7, &*chapter, kTrailer);
  // Page numbers are written by hand, whereas links and bookmarks follow the layout. The pages
  // added explicitly end with the cross-reference page, the seventh, so the 8 relies on the text
  // before it flowing onto another page. Changing text lengths, fonts or pages means checking
  // these numbers again.
  addHeading(QStringLiteral("Summary"), false, 8, &*chapter, kSummary);
  // Placed on whichever page the summary ended, 20 below its last line.
  result.page->graphics().drawImage(images[3], {20, result.bounds.bottom() + 20, 495, 400});
  return doc.save();
}
