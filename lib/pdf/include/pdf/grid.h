#pragma once

#include "pdf/font.h"
#include "pdf/layout_result.h"
#include "pdf/pen.h"
#include "pdf/text_format.h"

#include <QColor>
#include <QMarginsF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace pdf {

class Page;

// What a cell, a row or the grid sets; unset parts fall back to the next level out.
struct GridCellStyle {
  std::optional<QColor> background;
  std::optional<QColor> textBrush;
  std::optional<Font> font;
  std::optional<TextFormat> format;
  // Left, top, right, bottom; unset sides draw nothing.
  std::array<std::optional<Pen>, 4> borders;
  std::optional<QMarginsF> padding;

  void setBorders(const Pen& pen) { borders.fill(pen); }
};

struct GridCell {
  QString text;
  GridCellStyle style;
};

struct GridRow {
  std::vector<GridCell> cells;
  GridCellStyle style;
};

// The cell being laid out, handed to the grid's callback before it is drawn.
struct GridCellLayout {
  int row;  // data rows count from 0; header rows are negative
  int column;
  QRectF bounds;
};

// Named looks a grid can take.
enum class GridBuiltinStyle { ListTable4Accent5 };
struct GridStyleOptions {
  bool headerRow = true;
  bool bandedRows = true;
};

// A table of text cells with fixed or shared column widths, drawn row by row onto
// following pages when it runs past the bottom of the client area.
class Grid {
 public:
  explicit Grid(int columns);

  int columnCount() const { return columns_; }
  // Columns without a fixed width share what is left of the bounds' width.
  void setColumnWidth(int column, double width);
  GridRow& addHeaderRow(const QStringList& texts);
  GridRow& addRow(const QStringList& texts);
  std::vector<GridRow>& headers() { return headers_; }
  std::vector<GridRow>& rows() { return rows_; }
  const std::vector<GridRow>& rows() const { return rows_; }
  GridCellStyle& style() { return style_; }
  void applyBuiltinStyle(GridBuiltinStyle style, GridStyleOptions options = {});
  void setCellLayoutCallback(std::function<void(const GridCellLayout&)> callback) { onCell_ = std::move(callback); }

  LayoutResult draw(Page& page, const QRectF& bounds);

 private:
  std::vector<double> widths(double total) const;
  GridCellStyle resolved(const GridRow& row, const GridCell& cell, int dataRow) const;

  int columns_;
  std::vector<double> fixedWidths_;
  std::vector<GridRow> headers_;
  std::vector<GridRow> rows_;
  GridCellStyle style_;
  std::optional<GridBuiltinStyle> builtin_;
  GridStyleOptions builtinOptions_;
  std::function<void(const GridCellLayout&)> onCell_;
};

}  // namespace pdf
