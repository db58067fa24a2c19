/*
 * Lays out a table and draws it row by row, moving to following pages when a row does not fit.
 * draw() fixes the column widths first, then resolves the styles of a row's cells and measures
 * their text, since the tallest cell sets the row's height. Only then are backgrounds, text and
 * borders drawn. Styles are layered, and the more specific setting wins.
 */
#include "pdf/grid.h"

#include "pdf/document.h"
#include "pdf/graphics.h"
#include "pdf/page.h"
#include "pdf/text_element.h"

#include <QStringList>

namespace pdf {

namespace {

// The row gets exactly `columns` cells, which draw() relies on: missing texts leave empty cells
// and surplus ones are dropped.
GridRow gridRowOf(const QStringList& texts, int columns) {
  GridRow row;
  row.cells.resize(std::size_t(columns));
  for (int i = 0; i < columns && i < texts.size(); ++i) row.cells[std::size_t(i)].text = texts[i];
  return row;
}

// Fills what `over` leaves unset from `base`.
void gridStyleMerge(GridCellStyle& over, const GridCellStyle& base) {
  if (!over.background) over.background = base.background;
  if (!over.textBrush) over.textBrush = base.textBrush;
  if (!over.font) over.font = base.font;
  if (!over.format) over.format = base.format;
  if (!over.padding) over.padding = base.padding;
  // Borders merge side by side, so a cell may set one side and inherit the other three.
  for (std::size_t i = 0; i < 4; ++i)
    if (!over.borders[i]) over.borders[i] = base.borders[i];
}

}  // namespace

// At least one column exists, and a width of 0 marks a column that shares the space left over.
Grid::Grid(int columns) : columns_(std::max(1, columns)), fixedWidths_(std::size_t(columns_), 0) {}

void Grid::setColumnWidth(int column, double width) {
  if (column >= 0 && column < columns_) fixedWidths_[std::size_t(column)] = width;
}

GridRow& Grid::addHeaderRow(const QStringList& texts) { return headers_.emplace_back(gridRowOf(texts, columns_)); }
GridRow& Grid::addRow(const QStringList& texts) { return rows_.emplace_back(gridRowOf(texts, columns_)); }

void Grid::applyBuiltinStyle(GridBuiltinStyle style, GridStyleOptions options) {
  builtin_ = style;
  builtinOptions_ = options;
}

std::vector<double> Grid::widths(double total) const {
  double fixed = 0;
  int shared = 0;
  for (double w : fixedWidths_) {
    fixed += w;
    shared += w > 0 ? 0 : 1;
  }
  // With a total of 500 and widths 100, 0, 0, the two open columns get 200 each. If the fixed
  // widths use up the total, open columns get 0.
  const double each = shared ? std::max(0.0, total - fixed) / shared : 0;
  std::vector<double> out;
  for (double w : fixedWidths_) out.push_back(w > 0 ? w : each);
  return out;
}

// The order is cell, row, built-in look, grid style, then defaults. Font, text brush, padding and
// format are set on return, so draw() may dereference them; background and borders can stay unset.
GridCellStyle Grid::resolved(const GridRow& row, const GridCell& cell, int dataRow) const {
  GridCellStyle s = cell.style;
  gridStyleMerge(s, row.style);
  if (builtin_ == GridBuiltinStyle::ListTable4Accent5) {
    // Header in the accent with white text, thin light-accent borders, banded rows.
    GridCellStyle look;
    if (dataRow < 0 && builtinOptions_.headerRow) {
      look.background = QColor(68, 114, 196);
      look.textBrush = Qt::white;
      // An invisible pen still counts as set, so the grid style's borders do not come through in
      // the header.
      look.setBorders(Pen{QColor(0, 0, 0, 0), 0.5, {}});
    } else {
      look.setBorders(Pen{QColor(142, 179, 219), 0.5, {}});
      // Data rows count from 0, so rows 0, 2 and 4 are shaded.
      if (builtinOptions_.bandedRows && dataRow % 2 == 0) look.background = QColor(217, 226, 243);
    }
    gridStyleMerge(s, look);
  }
  gridStyleMerge(s, style_);
  if (!s.font) s.font = defaultFont();
  if (!s.textBrush) s.textBrush = QColor(Qt::black);
  if (!s.padding) s.padding = QMarginsF();
  if (!s.format) s.format = TextFormat{};
  return s;
}

LayoutResult Grid::draw(Page& startPage, const QRectF& bounds) {
  Document& document = startPage.document();
  const std::vector<double> w = widths(bounds.width());
  Page* page = &startPage;
  double top = bounds.top();
  double y = top;
  const int headerCount = int(headers_.size());
  for (int r = 0; r < headerCount + int(rows_.size()); ++r) {
    const bool header = r < headerCount;
    const GridRow& row = header ? headers_[std::size_t(r)] : rows_[std::size_t(r - headerCount)];
    // Header rows get negative numbers: with two headers they are -2 and -1, and the first data
    // row is 0.
    const int dataRow = r - headerCount;
    std::vector<GridCellStyle> styles;
    double height = 0;
    for (int c = 0; c < columns_; ++c) {
      const GridCell& cell = row.cells[std::size_t(c)];
      styles.push_back(resolved(row, cell, dataRow));
      const GridCellStyle& s = styles.back();
      const double inner = w[std::size_t(c)] - s.padding->left() - s.padding->right();
      const int lines = int(TextElement(cell.text, *s.font).lines(document, inner).size());
      height = std::max(height, s.padding->top() + s.padding->bottom() + lines * document.lineHeight(*s.font));
    }
    // The test against top keeps a row that is already first on its page there, even if it is too
    // tall; moving it would only leave an empty page. Later pages start at 0, not at the top of
    // bounds.
    if (y + height > page->clientSize().height() && y > top) {
      page = &document.pageAfter(*page);
      top = y = 0;
    }
    Graphics& g = page->graphics();
    double x = bounds.left();
    for (int c = 0; c < columns_; ++c) {
      const GridCellStyle& s = styles[std::size_t(c)];
      const QRectF cellRect(x, y, w[std::size_t(c)], height);
      // Called before the cell is painted, so anything the callback draws there lies under the
      // background and text.
      if (onCell_) onCell_({dataRow, c, cellRect});
      if (s.background) g.fillRectangle(cellRect, *s.background);
      const QRectF inner = cellRect.marginsRemoved(*s.padding);
      TextElement(row.cells[std::size_t(c)].text, *s.font, *s.textBrush, *s.format)
          .draw(*page, QRectF(inner.left(), inner.top(), inner.width(), 0));
      const QPointF corners[] = {cellRect.topLeft(), cellRect.topRight(), cellRect.bottomRight(),
                                 cellRect.bottomLeft()};
      // Left, top, right, bottom sides between their corners.
      const std::pair<int, int> sides[] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
      for (std::size_t i = 0; i < 4; ++i)
        if (s.borders[i]) g.drawLine(*s.borders[i], corners[sides[i].first], corners[sides[i].second]);
      x += w[std::size_t(c)];
    }
    y += height;
  }
  // The result covers only the last page used, from where the grid starts on it.
  return {page, QRectF(bounds.left(), top, bounds.width(), y - top)};
}

}  // namespace pdf
