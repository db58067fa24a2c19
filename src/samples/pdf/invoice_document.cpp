/*
 * Lays out an invoice and returns its PDF bytes. The grid is filled first, because the total in
 * the top band is summed from its cell texts, but drawn only after the address block, whose bottom
 * decides where the table starts. While the grid is drawn, a callback records cell rectangles, and
 * the Grand Total line is placed from them. The presence of font bytes picks the fonts and the
 * grid styling, while the conformance alone decides about the attachment.
 */
#include "samples/pdf/invoice_document.h"

#include <QDate>
#include <QLocale>
#include <optional>
#include <stdexcept>

#include "pdf/document.h"
#include "pdf/font.h"
#include "pdf/graphics.h"
#include "pdf/grid.h"
#include "pdf/page.h"
#include "pdf/pen.h"
#include "pdf/text_element.h"

namespace {

struct InvoiceProduct {
  // Both texts are decoded as Latin-1 in addProducts, so they must not hold characters outside it.
  const char* id;
  const char* name;
  double price;
  int quantity;
  // Entered by hand, not computed: 2 at 8.99 is stored as 17.98. A changed price or quantity needs
  // a new total here.
  double total;
};

constexpr InvoiceProduct kInvoiceProducts[] = {
    {"CA-1098", "AWC Logo Cap", 8.99, 2, 17.98},        {"LJ-0192", "Long-Sleeve Logo Jersey,M", 49.99, 3, 149.97},
    {"So-B909-M", "Mountain Bike Socks,M", 9.5, 2, 19}, {"LJ-0192", "Long-Sleeve Logo Jersey,M", 49.99, 4, 199.96},
    {"FK-5136", "ML Fork", 175.49, 6, 1052.94},         {"HL-U509", "Sports-100 Helmet,Black", 34.99, 1, 34.99},
};

const QString kInvoiceCompanyText = QStringLiteral(
    "Harrowgate Cycles is a fictitious maker of metal and composite bicycles that sells to commercial "
    "customers in the North American, European and Asian markets. From its base in Bothell, Washington, "
    "its 290 employees design, build and ship road, mountain and touring bikes and their parts.");

// The cell order matters: invoiceGrandTotal reads the last cell, and makeInvoicePdf takes columns
// 3 and 4 for the Grand Total line.
void addProducts(pdf::Grid& grid, const InvoiceProduct& p) {
  grid.addRow({QString::fromLatin1(p.id), QString::fromLatin1(p.name), invoiceDecimalText(p.price),
               QString::number(p.quantity), invoiceDecimalText(p.total)});
}

}  // namespace

QString invoiceDecimalText(double value) {
  QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
  // 17.98 stays as it is and 19 becomes "19.0"; a text with an exponent, such as "1e+20", gets no
  // suffix, which would make it unreadable as a number.
  if (!text.contains('.') && !text.contains('e')) text += QStringLiteral(".0");
  return text;
}

double invoiceGrandTotal(const pdf::Grid& grid) {
  double total = 0;
  for (const pdf::GridRow& row : grid.rows()) {
    bool ok = false;
    const double value = row.cells.back().text.toDouble(&ok);
    if (!ok) throw std::runtime_error("Invalid double");
    total += value;
  }
  return total;
}

namespace {

// The products under a blue header; with the embedded face its own borders and bands, else a
// built-in style.
void fillInvoiceGrid(pdf::Grid& grid, const pdf::Font* embedded) {
  pdf::GridRow& header =
      grid.addHeaderRow({QStringLiteral("Product Id"), QStringLiteral("Product Name"), QStringLiteral("Price"),
                         QStringLiteral("Quantity"), QStringLiteral("Total")});
  header.style.background = QColor(68, 114, 196);
  header.style.textBrush = QColor(Qt::white);
  header.cells[0].style.format = pdf::TextFormat{pdf::TextAlignment::Center};
  for (const InvoiceProduct& p : kInvoiceProducts) addProducts(grid, p);
  if (embedded) {
    // Alpha 0 makes the header's borders invisible, while the data cells below get blue ones.
    header.style.setBorders(pdf::Pen{QColor(0, 0, 0, 0), 0.5, {}});
    for (std::size_t i = 0; i < grid.rows().size(); ++i) {
      pdf::GridRow& row = grid.rows()[i];
      for (pdf::GridCell& cell : row.cells) cell.style.setBorders(pdf::Pen{QColor(142, 179, 219), 0.5, {}});
      // Shades rows 0, 2 and 4, counted without the header.
      if (i % 2 == 0) row.style.background = QColor(217, 226, 243);
    }
    grid.style().font = *embedded;
  } else {
    grid.applyBuiltinStyle(pdf::GridBuiltinStyle::ListTable4Accent5, {.headerRow = true, .bandedRows = true});
  }
  // Only the product name column gets a fixed width here. This and the padding and centring below
  // come after the branch, so they apply to both looks.
  grid.setColumnWidth(1, 200);
  grid.style().padding = QMarginsF(5, 5, 5, 5);
  for (pdf::GridRow& row : grid.rows()) row.cells[0].style.format = pdf::TextFormat{pdf::TextAlignment::Center};
}

}  // namespace

QByteArray makeInvoicePdf(pdf::Conformance conformance, const QByteArray& trueTypeFont) {
  const bool embedded = !trueTypeFont.isEmpty();
  // One face for the whole document, so the font is embedded once.
  const pdf::Font ttf9 = embedded ? pdf::Font::trueType(trueTypeFont, 9) : pdf::Font();
  // With an embedded face the style argument has no effect: there is one face, so text asked for
  // in bold comes out in that same face.
  auto font = [&](double size, pdf::Font::Style style = pdf::Font::Style::Regular) {
    return embedded ? ttf9.withSize(size) : pdf::Font(pdf::Font::Family::Helvetica, size, style);
  };

  pdf::Document document(conformance);
  if (conformance == pdf::Conformance::A3B)
    document.addAttachment(QStringLiteral("HarrowgateCycles.txt"), kInvoiceCompanyText.toUtf8(),
                           QStringLiteral("Harrowgate Cycles"), QStringLiteral("application/txt"));
  pdf::Page& page = document.addPage();
  pdf::Graphics& g = page.graphics();
  const double W = page.clientSize().width(), H = page.clientSize().height();

  g.drawRectangle({0, 0, W, H}, pdf::Pen{QColor(142, 170, 219), 1, {}});

  // The grid comes first: the header shows its total.
  pdf::Grid grid(5);
  // The grid gets a pointer to the embedded font only when there is one; null selects the built-in
  // style.
  fillInvoiceGrid(grid, embedded ? &ttf9 : nullptr);
  const QString total = invoiceDecimalText(invoiceGrandTotal(grid));

  g.fillRectangle({0, 0, W - 115, 90}, QColor(91, 126, 215));
  g.drawString(QStringLiteral("INVOICE"), font(30), Qt::white, QRectF(25, 0, W - 115, 90),
               {pdf::TextAlignment::Left, pdf::VerticalAlignment::Middle});
  // Painted after the first band because they can overlap: at a client width of 515 the first ends
  // at 400, just where this one starts, and on a wider page this one covers the rest.
  g.fillRectangle({400, 0, W - 400, 90}, QColor(65, 104, 205));
  // The text box is 100 high on a band of 90, so the middle lies at 50 instead of 45 and leaves
  // room for "Amount", whose box ends at 33.
  g.drawString('$' + total, font(18), Qt::white, QRectF(400, 0, W - 400, 100),
               {pdf::TextAlignment::Center, pdf::VerticalAlignment::Middle});
  g.drawString(QStringLiteral("Amount"), font(9), Qt::white, QRectF(400, 0, W - 400, 33),
               {pdf::TextAlignment::Center, pdf::VerticalAlignment::Bottom});

  // The locale is fixed so that the month name is English on every system.
  const QString invoiceText =
      QStringLiteral("Invoice Number: 2058557939\r\n\r\nDate: ") +
      QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate::currentDate(), QStringLiteral("MMMM d, yyyy"));
  const double w = document.textWidth(font(9), invoiceText);
  // The block is 30 wider than the measured text and ends at the right edge: with W 515 and w 150
  // it starts at 335 and is 180 wide.
  pdf::TextElement(invoiceText, font(9)).draw(page, {W - (w + 30), 120, w + 30, H - 120});
  const pdf::LayoutResult billTo =
      pdf::TextElement(QStringLiteral("Bill To: \r\n\r\nAbraham Swearegin, \r\n\r\nUnited States, California, San "
                                      "Mateo, \r\n\r\n9920 BridgePointe Parkway, \r\n\r\n9365550136"),
                       font(9))
          .draw(page, {30, 120, W - (w + 30), H - 120});

  // The grid's last two columns, remembered cell by cell: the last row's stay.
  QRectF totalCell, labelCell;
  // Has to be set before the draw, which is what calls it. It writes to the two locals above by
  // reference.
  grid.setCellLayoutCallback([&](const pdf::GridCellLayout& cell) {
    if (cell.column == 4) totalCell = cell.bounds;
    if (cell.column == 3) labelCell = cell.bounds;
  });
  const pdf::LayoutResult drawn = grid.draw(page, {0, billTo.bounds.bottom() + 40, W, 0});
  const double below = drawn.bounds.bottom() + 10;
  const pdf::Font bold = font(9, pdf::Font::Style::Bold);
  // Drawn through the page in the layout result, not through g, so that the text lands on the page
  // its position was measured on. The label sits under the Quantity column and the amount under
  // Total, 10 below the grid.
  drawn.page->graphics().drawString(QStringLiteral("Grand Total"), bold, Qt::black,
                                    QRectF(labelCell.left(), below, labelCell.width(), labelCell.height()));
  drawn.page->graphics().drawString(total, bold, Qt::black,
                                    QRectF(totalCell.left(), below, totalCell.width(), totalCell.height()));

  // The footer is measured from the bottom edge, not from the grid's end: a dashed line at H - 100
  // and the address from H - 70.
  g.drawLine(pdf::Pen{QColor(142, 170, 219), 1, {3, 3}}, {0, H - 100}, {W, H - 100});
  g.drawString(QStringLiteral("800 Interchange Blvd.\r\n\r\nSuite 2501, Austin, TX 78721\r\n\r\nAny Questions? "
                              "support@harrowgate.example"),
               font(9), Qt::black, QPointF(W - 30, H - 70), {pdf::TextAlignment::Right});
  return document.save();
}
