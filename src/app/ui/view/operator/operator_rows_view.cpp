/*
 * Shows a set of rows as expandable cards or as a sortable grid, with one search for both.
 * `setRows` stores the rows and `applySearch` filters them by the controller's rule; the card
 * model refers to the filtered list, while the grid source gets a copy. The card delegate holds no
 * row data and asks the view for a card's texts and whether it is open. Open cards are remembered
 * by row number, so each search closes them. Sorting goes through a proxy model and affects the
 * grid alone.
 */
#include "app/ui/view/operator/operator_rows_view.h"

#include <QAbstractListModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "app/controller/operator/operator_report_controller.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/view/operator/operator_data_grid_source.h"
#include "helpers/string_functions.h"
#include "platform/platform.h"

namespace {

constexpr char32_t kRowsSearchIcon = 0xE8B6;
constexpr char32_t kRowsExpandIcon = 0xE5CF;
constexpr char32_t kRowsCollapseIcon = 0xE5CE;
constexpr int kCardMargin = 4;
constexpr int kCardPadding = 12;
constexpr int kTitleHeight = 22;
constexpr int kChildIndent = 16;

// Follows the same rule as the grid source's key texts, so that a key reads alike on a card and in
// a column heading.
QString rowsKeyText(const boxstore::Value& key) {
  return key.kind() == boxstore::Value::Kind::Text ? key.toText() : OperatorReportController::rowValueText(key);
}

// The filtered rows as a list of cards; the delegate reads the rows view.
class RowsCardModel : public QAbstractListModel {
 public:
  // Keeps a reference, not a copy: the list has to outlive the model's use, and a change to it
  // must be followed by `reset` for the cards to show it.
  explicit RowsCardModel(const QList<boxstore::Map>& rows) : rows_(rows) {}
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  void reset() {
    beginResetModel();
    endResetModel();
  }
  void changed(int row) { emit dataChanged(index(row), index(row)); }

 private:
  const QList<boxstore::Map>& rows_;
};

// Fields per line and the width-to-height ratio of a field.
struct FieldGrid {
  int perLine;
  double ratio;
};

FieldGrid subtitleGrid(bool landscape) {
  if (platform::isPhone()) return {1, landscape ? 24.0 : 12.0};
  return {4, landscape ? 16.0 : 12.0};
}

FieldGrid childrenGrid(bool landscape) {
  if (platform::isPhone()) return {1, landscape ? 26.0 : 14.0};
  return {4, landscape ? 16.0 : 12.0};
}

// A field is one share of the line wide and at least 20 high. With a width of 800 and four per
// line a cell is 200 wide; a ratio of 16 gives 12, which is raised to 20.
int fieldHeight(int width, const FieldGrid& grid) {
  const int cell = width / grid.perLine;
  return qMax(20, int(cell / grid.ratio));
}

int gridHeight(int count, int width, const FieldGrid& grid) {
  if (count == 0) return 0;
  // Rounds up: five fields at four per line need (5 + 3) / 4 = 2 lines.
  const int lines = (count + grid.perLine - 1) / grid.perLine;
  return lines * fieldHeight(width, grid);
}

// Measures and paints the cards. `sizeHint` and `paint` have to use the same margins, field grids
// and landscape test: if only one of them changes, fields run out of the card or leave a gap.
class RowsCardDelegate : public QStyledItemDelegate {
 public:
  explicit RowsCardDelegate(OperatorRowsView* view) : QStyledItemDelegate(view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // An option without a width falls back to the width of the list's viewport. The minimum of 100
    // keeps the inner width positive.
    const int width = qMax(100, option.rect.width() > 0 ? option.rect.width() : view_->cards()->viewport()->width());
    const int inner = width - 2 * kCardPadding - 2 * kCardMargin;
    const auto texts = view_->cardTexts(index.row());
    // The shape of the whole window decides, not that of the card; a square window counts as
    // landscape.
    const bool landscape = view_->window()->width() >= view_->window()->height();
    // Margins, padding and title come first. On a landscape desktop a card 808 wide has 776
    // inside; five subtitle fields take two lines of 20, so the closed card is 8 + 24 + 22 + 40 =
    // 94 high.
    int height = 2 * kCardMargin + 2 * kCardPadding + kTitleHeight;
    height += gridHeight(int(texts.subtitle.size()), inner, subtitleGrid(landscape));
    if (view_->isExpanded(index.row()))
      height += gridHeight(int(texts.children.size()), inner - kChildIndent, childrenGrid(landscape));
    return {width, height};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto texts = view_->cardTexts(index.row());
    const QPalette& palette = option.palette;
    const QRect card = option.rect.adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
    // The list paints its items with one painter, so pen, brush, font and hints are put back at
    // the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(palette.color(QPalette::Mid), 1));
    painter->setBrush(palette.color(QPalette::Base));
    painter->drawRoundedRect(card, 6, 6);

    const QRect inner = card.adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
    const bool expanded = view_->isExpanded(index.row());
    QFont title = option.font;
    title.setPixelSize(13);
    title.setBold(true);
    painter->setFont(title);
    painter->setPen(palette.color(QPalette::Highlight));
    // Leaves 28 pixels at the right, so that a long title is shortened before it reaches the
    // arrow.
    const QRect titleRect(inner.left(), inner.top(), inner.width() - 28, kTitleHeight);
    painter->drawText(titleRect, Qt::AlignLeading | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(texts.title, Qt::ElideRight, titleRect.width()));
    const QRect arrow(inner.right() - 22, inner.top(), 22, kTitleHeight);
    painter->drawPixmap(arrow.topLeft() + QPoint(0, 1),
                        IconFont::pixmap(expanded ? kRowsCollapseIcon : kRowsExpandIcon, 20,
                                         palette.color(QPalette::WindowText), painter->device()->devicePixelRatioF()));

    const bool landscape = view_->window()->width() >= view_->window()->height();
    int top = inner.top() + kTitleHeight;
    // The returned bottom is where the child fields start; without subtitle fields it is the
    // unchanged top, right under the title.
    top = paintFields(painter, option, texts.subtitle, QRect(inner.left(), top, inner.width(), 0), subtitleGrid(landscape));
    if (expanded)
      paintFields(painter, option, texts.children,
                  QRect(inner.left() + kChildIndent, top, inner.width() - kChildIndent, 0), childrenGrid(landscape));
    painter->restore();
  }

 private:
  // "Key: " in grey (size 11), a gap of 10 and the value in bold (size 12); returns the bottom.
  static int paintFields(QPainter* painter, const QStyleOptionViewItem& option, const QStringList& fields,
                         const QRect& area, const FieldGrid& grid) {
    if (fields.isEmpty()) return area.top();
    const int cellWidth = area.width() / grid.perLine;
    const int cellHeight = fieldHeight(area.width(), grid);
    QFont keyFont = option.font;
    keyFont.setPixelSize(11);
    QFont valueFont = option.font;
    valueFont.setPixelSize(12);
    valueFont.setBold(true);
    const bool rtl = option.direction == Qt::RightToLeft;
    for (int i = 0; i < fields.size(); ++i) {
      const int column = i % grid.perLine;
      // Right to left, columns are counted from the right edge, and the 1 makes up for `right()`
      // being left + width - 1. In an area from 0 with a width of 800, column 0 starts at 799 -
      // 200 + 1 = 600.
      const int x = rtl ? area.right() - (column + 1) * cellWidth + 1 : area.left() + column * cellWidth;
      // Each cell gives up 8 pixels of its width as a gap to the next column.
      const QRect cell(x, area.top() + (i / grid.perLine) * cellHeight, cellWidth - 8, cellHeight);
      // Takes apart what `cardTexts` joined, at the first separator: `Status: Open: late` gives
      // the key `Status: ` and the value `Open: late`.
      const qsizetype split = fields.at(i).indexOf(QStringLiteral(": "));
      const QString key = fields.at(i).left(split + 2);
      const QString value = fields.at(i).mid(split + 2);
      painter->setFont(keyFont);
      painter->setPen(option.palette.color(QPalette::PlaceholderText));
      // The key gets at most half of the cell, so a long one is shortened and leaves room for the
      // value.
      const int keyWidth = qMin(painter->fontMetrics().horizontalAdvance(key), cell.width() / 2);
      QRect keyRect = cell;
      keyRect.setWidth(keyWidth);
      if (rtl) keyRect.moveRight(cell.right());
      painter->drawText(keyRect, Qt::AlignLeading | Qt::AlignVCenter,
                        painter->fontMetrics().elidedText(key, Qt::ElideRight, keyWidth));
      painter->setFont(valueFont);
      painter->setPen(option.palette.color(QPalette::Text));
      QRect valueRect = cell.adjusted(keyWidth + 10, 0, 0, 0);
      if (rtl) valueRect = cell.adjusted(0, 0, -(keyWidth + 10), 0);
      painter->drawText(valueRect, Qt::AlignLeading | Qt::AlignVCenter,
                        painter->fontMetrics().elidedText(value, Qt::ElideRight, valueRect.width()));
    }
    // The same rounding up as in `gridHeight`, so the bottom agrees with the height that
    // `sizeHint` reserved.
    const int lines = (int(fields.size()) + grid.perLine - 1) / grid.perLine;
    return area.top() + lines * cellHeight;
  }

  OperatorRowsView* view_;
};

class RowsSortProxy : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  // Compares plain texts by character code: `10` comes before `9`, and `Zulu` before `alpha`.
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    return left.data(OperatorDataGridSource::kSortRole).toString() <
           right.data(OperatorDataGridSource::kSortRole).toString();
  }
};

}  // namespace

OperatorRowsView::OperatorRowsView(SubtitleRule isSubtitleKey, QWidget* parent)
    : QWidget(parent), isSubtitleKey_(std::move(isSubtitleKey)), search_(new QLineEdit), stack_(new QStackedWidget),
      cards_(new QListView), grid_(new QTableView), source_(new OperatorDataGridSource(this)),
      sorted_(new RowsSortProxy(this)) {
  setObjectName(QStringLiteral("operatorRowsView"));
  search_->setObjectName(QStringLiteral("rowsSearch"));
  search_->setPlaceholderText(QStringLiteral("Search"));
  search_->setClearButtonEnabled(true);
  search_->addAction(IconFont::themedIcon(kRowsSearchIcon), QLineEdit::LeadingPosition);

  cardModel_ = new RowsCardModel(filtered_);
  cardModel_->setParent(this);
  cards_->setObjectName(QStringLiteral("rowsCards"));
  cards_->setModel(cardModel_);
  cards_->setItemDelegate(new RowsCardDelegate(this));
  cards_->setFrameShape(QFrame::NoFrame);
  cards_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  cards_->setResizeMode(QListView::Adjust);
  cards_->setSelectionMode(QAbstractItemView::NoSelection);
  // `clicked` is sent even with selection switched off, so a click anywhere on a card opens or
  // closes it.
  connect(cards_, &QListView::clicked, this, [this](const QModelIndex& index) { toggleCard(index.row()); });

  sorted_->setSourceModel(source_);
  sorted_->setSortRole(OperatorDataGridSource::kSortRole);
  grid_->setObjectName(QStringLiteral("rowsGrid"));
  grid_->setModel(sorted_);
  grid_->setSortingEnabled(true);
  // Column -1 means no sorting, so rows keep their given order until a heading is clicked. This
  // has to follow `setSortingEnabled`, which sorts by the header's current column at once.
  grid_->sortByColumn(-1, Qt::AscendingOrder);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setWordWrap(true);
  grid_->setShowGrid(false);
  grid_->setStyleSheet(QStringLiteral("QTableView::item { border-bottom: 1px solid palette(mid); padding-left: 10px; }"));
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(50);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->horizontalHeader()->setResizeContentsPrecision(0);  // the rows on screen only
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  stack_->addWidget(cards_);
  stack_->addWidget(grid_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  layout->setSpacing(16);
  layout->addWidget(search_);
  layout->addWidget(stack_, 1);
  // The rows are filtered before the signal goes out, so a listener that reads this view finds the
  // new result.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    applySearch();
    emit searchTextChanged(text);
  });
}

void OperatorRowsView::setRows(QList<boxstore::Map> rows, const QString& searchText, bool gridView) {
  rows_ = std::move(rows);
  {
    // Blocks the signal of the restored text: listeners are not told of a search the user did not
    // type, and the rows are filtered once, by the call below.
    const QSignalBlocker quiet(search_);
    search_->setText(searchText);
  }
  applySearch();
  setGridView(gridView);
}

void OperatorRowsView::setGridView(bool gridView) {
  // The cast gives both branches of the conditional a common pointer type.
  stack_->setCurrentWidget(gridView ? static_cast<QWidget*>(grid_) : cards_);
}

bool OperatorRowsView::isGridView() const { return stack_->currentWidget() == grid_; }

void OperatorRowsView::applySearch() {
  // Has to come before the resets below, because the card model reads this very list.
  filtered_ = OperatorReportController::filterRows(rows_, search_->text());
  // The numbers refer to the previous result; kept, they would open whichever cards now have those
  // positions.
  expanded_.clear();
  static_cast<RowsCardModel*>(cardModel_)->reset();
  // The unfiltered rows go along because the columns come from their first row, even when nothing
  // matches.
  source_->setRows(rows_, filtered_);
  // Fitted to the rows on screen, not all of them: a day can hold thousands.
  grid_->resizeColumnsToContents();
}

void OperatorRowsView::toggleCard(int row) {
  if (row < 0 || row >= filtered_.size()) return;
  // `remove` reports whether the row was in the set: an open card closes here, and a closed one is
  // added and opens.
  if (!expanded_.remove(row)) expanded_.insert(row);
  static_cast<RowsCardModel*>(cardModel_)->changed(row);
  // Opening or closing changes the card's height, so the cards after it have to be placed anew.
  cards_->doItemsLayout();
}

// Sorts a row's entries into the parts of a card. The first one is the title, and is repeated in
// the subtitle if its key belongs there, but is not a child. With `text` as the only subtitle key,
// a row of `id`, `text` and `note` gives the title from `id`, the subtitle from `text` and the
// child from `note`. A row number outside the filtered list gives empty texts.
OperatorRowsView::CardTexts OperatorRowsView::cardTexts(int row) const {
  CardTexts texts;
  if (row < 0 || row >= filtered_.size()) return texts;
  const boxstore::Map& entries = filtered_.at(row);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const QString key = rowsKeyText(entries[i].first);
    const QString field = convertToTitleCase(key) + QStringLiteral(": ") +
                          OperatorReportController::rowValueText(entries[i].second);
    if (i == 0) texts.title = field;
    // The rule gets the raw key, not the title-case label; without a rule, all entries after the
    // first become children.
    if (isSubtitleKey_ && isSubtitleKey_(key))
      texts.subtitle.append(field);
    else if (i != 0)
      texts.children.append(field);
  }
  return texts;
}
