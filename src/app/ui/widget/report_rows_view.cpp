/*
 * Shows one set of rows as painted cards or as a table, under a shared search field. Rows and
 * search text go to one source model, and only the view on show is attached to it. The card
 * delegate sorts each row's entries into title, subtitle and body by the caller's rules, then
 * sizes the card in sizeHint(), draws it in paint() and answers clicks in editorEvent(). Those
 * three repeat the same geometry, so a change to one must be carried to the others.
 */
#include "app/ui/widget/report_rows_view.h"

#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <ui/data_grid.h>

#include "app/ui/style/edge_alignment.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/view/location/location_data_grid_source.h"
#include "helpers/string_functions.h"

namespace {

constexpr char32_t kRowsSearchIcon = 0xE8B6;
constexpr char32_t kRowsChartIcon = 0xE26B;
constexpr char32_t kRowsExpandIcon = 0xE5CF;
constexpr char32_t kRowsCollapseIcon = 0xE5CE;

// The margin and padding count once per side: a row 400 wide gives a card of 392 with 368 inside.
// Heights, drawing and click areas all build on these lengths.
constexpr int kRowsCardMargin = 4;
constexpr int kRowsCardPadding = 12;
constexpr int kRowsIconSize = 24;
constexpr int kRowsButtonSize = 32;
constexpr int kRowsBodyGap = 9;
constexpr int kRowsInlineGap = 10;
const QColor kRowsFlaggedBorder(0xE5, 0x39, 0x35);

// One line of text at an absolute alignment, laid out in the text's own direction, so a Latin
// value keeps its word order on a right-to-left page.
void drawRowsTextLine(QPainter* painter, const QRect& rect, Qt::Alignment alignment, const QString& text) {
  painter->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  painter->drawText(rect, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), text);
}

QString rowsEntryKey(const boxstore::Value& key) {
  return key.kind() == boxstore::Value::Kind::Text ? key.toText() : QString();
}

// Paints one card per row: a title line with its buttons, the subtitle fields and, when
// opened, the body fields. Heights follow from field counts only, so laying out many rows
// measures no text.
class ReportRowsCardDelegate : public QStyledItemDelegate {
 public:
  ReportRowsCardDelegate(ReportRowsView::Rules rules, LocationDataGridSource* source, QListView* list)
      : QStyledItemDelegate(list), rules_(std::move(rules)), source_(source), list_(list) {
    // Missing rules are filled in here, so the rest of the class calls them unchecked; isFlagged
    // and openChart stay optional. The subtitle default must come first: the body default captures
    // a copy of it, and calling an empty function throws. The default title is the first value, so
    // the default body skips position 0.
    if (!rules_.isSubtitleKey) rules_.isSubtitleKey = [](const QString&) { return false; };
    if (!rules_.isBodyEntry) {
      rules_.isBodyEntry = [isSubtitle = rules_.isSubtitleKey](int position, const QString& key) {
        return position != 0 && !isSubtitle(key);
      };
    }
    if (!rules_.title) {
      rules_.title = [](const boxstore::Map&, const QStringList& texts) {
        return texts.isEmpty() ? QString() : texts.constFirst();
      };
    }
    rules_.columns = qMax(1, rules_.columns);
  }

  const ReportRowsView::Rules& rules() const { return rules_; }

  // Both stores are keyed by indexes of the rows held, so new rows make them stale. The source
  // must have its new rows by now, as they set the cache size; -1 marks a row not yet counted.
  void reset() {
    expanded_.clear();
    counts_.assign(size_t(source_->totalRows()), -1);
  }

  ReportRowsView::Card card(int row) const {
    ReportRowsView::Card card;
    const boxstore::Map& entries = source_->rowAt(row);
    const QStringList& texts = source_->textsAt(row);
    card.title = rules_.title(entries, texts);
    // texts[i] is the shown value of entry i. The two rules are asked separately, so an entry may
    // land in both lists or in neither.
    for (int i = 0; i < int(entries.size()); ++i) {
      const QString key = rowsEntryKey(entries[size_t(i)].first);
      const ReportRowsView::Field field{convertToTitleCase(key), texts[i]};
      if (rules_.isSubtitleKey(key)) card.subtitle.append(field);
      if (rules_.isBodyEntry(i, key)) card.body.append(field);
    }
    card.flagged = rules_.isFlagged && rules_.isFlagged(entries);
    card.expanded = expanded_.contains(source_->sourceRowAt(row));
    return card;
  }

  // Two 40 high rows of subtitle cells under a 32 high title make a closed card 2 * (4 + 12) + 32
  // + 80 = 144 high; two 50 high body rows add 9 + 100 for 253. An open card without body fields
  // keeps its closed height, as paint() adds nothing.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Metrics m = metrics(option.font);
    const auto [subtitle, body] = counts(index.row());
    int height = 2 * (kRowsCardMargin + kRowsCardPadding) + m.titleHeight;
    height += gridRows(subtitle, m.columns) * m.subtitleCell;
    if (expanded_.contains(source_->sourceRowAt(index.row())) && body > 0)
      height += kRowsBodyGap + gridRows(body, m.columns) * m.bodyCell;
    return {m.width, height};
  }

  // The sums run left to right from the card's corner, and place() mirrors each rectangle only
  // when it is drawn. Heights must add up as in sizeHint(), or the fields would run past the
  // card's edge.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ReportRowsView::Card shown = card(index.row());
    const Metrics m = metrics(option.font);
    const Qt::LayoutDirection direction = option.direction;
    const QRect cardRect = option.rect.adjusted(kRowsCardMargin, kRowsCardMargin, -kRowsCardMargin, -kRowsCardMargin);
    // Places a rectangle laid out left to right, mirrored in a right-to-left layout.
    auto place = [&](QRect r) { return QStyle::visualRect(direction, cardRect, r.translated(cardRect.topLeft())); };
    // An absolute side, since drawRowsTextLine() sets the painter's direction by the text, and a
    // plain left would flip for a right-to-left value.
    const Qt::Alignment start = QStyle::visualAlignment(direction, Qt::AlignLeft);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPalette& palette = option.palette;
    const int borderWidth = rules_.framed ? 2 : 1;
    const QColor border = shown.flagged   ? kRowsFlaggedBorder
                          : rules_.framed ? palette.color(QPalette::WindowText)
                                          : palette.color(QPalette::Mid);
    // A pen is centred on its path, so the path moves in by half the width, 1 for a 2 wide border,
    // to keep the stroke inside the card.
    painter->setPen(QPen(border, borderWidth));
    painter->setBrush(palette.color(QPalette::Base));
    painter->drawRoundedRect(
        QRectF(cardRect).adjusted(borderWidth / 2.0, borderWidth / 2.0, -borderWidth / 2.0, -borderWidth / 2.0), 6, 6);

    const int inner = cardRect.width() - 2 * kRowsCardPadding;
    // Title line: the title, then the chart button, then the open/close arrow at the end.
    int buttons = kRowsButtonSize + (rules_.openChart ? kRowsButtonSize : 0);
    // With 300 inside the padding the title gets 268, or 236 when there is a chart button too.
    const QRect titleRect(kRowsCardPadding, kRowsCardPadding, qMax(0, inner - buttons), m.titleHeight);
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(rules_.titleColor.isValid() ? rules_.titleColor : palette.color(QPalette::Text));
    drawRowsTextLine(painter, place(titleRect), start,
                     QFontMetrics(bold).elidedText(shown.title, Qt::ElideRight, titleRect.width()));
    const QColor iconColor = palette.color(QPalette::Text);
    const QRect arrow(kRowsCardPadding + inner - kRowsButtonSize,
                      kRowsCardPadding + (m.titleHeight - kRowsButtonSize) / 2, kRowsButtonSize, kRowsButtonSize);
    paintIcon(painter, place(arrow), shown.expanded ? kRowsCollapseIcon : kRowsExpandIcon, iconColor);
    if (rules_.openChart) paintIcon(painter, place(arrow.translated(-kRowsButtonSize, 0)), kRowsChartIcon, iconColor);

    int top = kRowsCardPadding + m.titleHeight;
    top = paintFields(painter, shown.subtitle, kRowsCardPadding, top, inner, m.subtitleCell, m.columns, option, place);
    if (shown.expanded && !shown.body.isEmpty()) {
      painter->setPen(QPen(palette.color(QPalette::Mid), 0));
      painter->drawLine(place(QRect(kRowsCardPadding, top + kRowsBodyGap / 2, inner, 1)).topLeft(),
                        place(QRect(kRowsCardPadding, top + kRowsBodyGap / 2, inner, 1)).topRight());
      top += kRowsBodyGap;
      paintFields(painter, shown.body, kRowsCardPadding + rules_.bodyIndent, top, inner - rules_.bodyIndent, m.bodyCell,
                  m.columns, option, place);
    }
    painter->restore();
  }

  // Acts only when the left button is released. The chart button is tested first, because it lies
  // inside the card and a click on it would otherwise open or close the card.
  bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QRect cardRect = option.rect.adjusted(kRowsCardMargin, kRowsCardMargin, -kRowsCardMargin, -kRowsCardMargin);
    const Metrics m = metrics(option.font);
    const int inner = cardRect.width() - 2 * kRowsCardPadding;
    const QRect chart(kRowsCardPadding + inner - 2 * kRowsButtonSize,
                      kRowsCardPadding + (m.titleHeight - kRowsButtonSize) / 2, kRowsButtonSize, kRowsButtonSize);
    const QRect placedChart = QStyle::visualRect(option.direction, cardRect, chart.translated(cardRect.topLeft()));
    if (rules_.openChart && placedChart.contains(mouse->position().toPoint())) {
      // The handler may open a page that replaces this view: copy the row first.
      const boxstore::Map row = source_->rowAt(index.row());
      rules_.openChart(row);
      return true;
    }
    if (!cardRect.contains(mouse->position().toPoint())) return false;
    const int sourceRow = source_->sourceRowAt(index.row());
    // remove() returns true for an open card, which closes it; otherwise the card is opened. The
    // view answers sizeHintChanged() with a new layout, without which the card would keep its old
    // height.
    if (!expanded_.remove(sourceRow)) expanded_.insert(sourceRow);
    emit sizeHintChanged(index);
    return true;
  }

 private:
  struct Metrics {
    int width = 0;
    int titleHeight = 0;
    int subtitleCell = 0;
    int bodyCell = 0;
    int cellWidth = 0;
    int bodyCellWidth = 0;
    int columns = 1;
  };

  // Worked out once per font, width and orientation: layouts ask for every row.
  Metrics metrics(const QFont& font) const {
    const int width = qMax(0, list_->viewport()->width());
    const QWidget* window = list_->window();
    const bool landscape = window->width() >= window->height();
    if (metricsValid_ && metricsFont_ == font && metrics_.width == width && metricsLandscape_ == landscape)
      return metrics_;
    Metrics m;
    m.width = width;
    QFont bold = font;
    bold.setBold(true);
    const int boldHeight = QFontMetrics(bold).height();
    const int smallHeight = QFontMetrics(smallFont(font)).height();
    m.titleHeight = qMax(kRowsButtonSize, boldHeight + 8);
    // Inline, the taller of label and value counts; stacked, both do: 18 and 14 give 24 or 38.
    const int fieldHeight = rules_.inlineFields ? qMax(boldHeight, smallHeight) + 6 : boldHeight + smallHeight + 6;
    const int inner = qMax(1, m.width - 2 * (kRowsCardMargin + kRowsCardPadding));
    m.columns = rules_.columns;
    // 500 inside with a minimum of 200 and 3 columns allowed gives 2 columns; below 200 the
    // division gives 0 and the bound lifts it to 1.
    if (rules_.minFieldWidth > 0) m.columns = qBound(1, inner / rules_.minFieldWidth, rules_.columns);
    m.cellWidth = inner / m.columns;
    m.bodyCellWidth = qMax(1, inner - rules_.bodyIndent) / m.columns;
    const double subtitleRatio = landscape ? rules_.subtitleRatioLandscape : rules_.subtitleRatioPortrait;
    const double bodyRatio = landscape ? rules_.bodyRatioLandscape : rules_.bodyRatioPortrait;
    // A ratio is width over height: a cell 300 wide at ratio 5 is 60 high. At ratio 10 it would be
    // 30, so a field height of 38 wins and the text lines still fit. The floor of 0.1 keeps a zero
    // ratio from dividing by zero.
    m.subtitleCell = qMax(fieldHeight, qRound(m.cellWidth / qMax(0.1, subtitleRatio)));
    m.bodyCell = qMax(fieldHeight, qRound(m.bodyCellWidth / qMax(0.1, bodyRatio)));
    metrics_ = m;
    metricsFont_ = font;
    metricsLandscape_ = landscape;
    metricsValid_ = true;
    return m;
  }

  static QFont smallFont(const QFont& font) {
    QFont small = font;
    // A font set in pixels reports a point size of -1, so it is scaled by pixels instead: 14
    // becomes 11.9 and rounds to 12.
    if (small.pointSizeF() > 0) small.setPointSizeF(small.pointSizeF() * 0.85);
    else small.setPixelSize(qMax(1, qRound(small.pixelSize() * 0.85)));
    return small;
  }

  // Rounds up: 5 fields in 2 columns give (5 + 1) / 2 = 3 rows, and no fields give 0. The column
  // count must be at least 1.
  static int gridRows(int fields, int columns) { return (fields + columns - 1) / columns; }

  // Subtitle and body counts of a row, worked out once per row and kept.
  std::pair<int, int> counts(int row) const {
    // Kept by source index, so the counts stay with their rows when a search changes which are
    // shown.
    const size_t sourceRow = size_t(source_->sourceRowAt(row));
    if (sourceRow >= counts_.size()) counts_.resize(size_t(source_->totalRows()), -1);
    int& packed = counts_[sourceRow];
    if (packed < 0) {
      const boxstore::Map& entries = source_->rowAt(row);
      int subtitle = 0;
      int body = 0;
      for (int i = 0; i < int(entries.size()); ++i) {
        const QString key = rowsEntryKey(entries[size_t(i)].first);
        if (rules_.isSubtitleKey(key)) ++subtitle;
        if (rules_.isBodyEntry(i, key)) ++body;
      }
      // The subtitle count goes in the high half and the body count in the low: 2 and 5 become 2 *
      // 65536 + 5 = 131077, and the shift and mask below take them apart. Holding the subtitle
      // count to 15 bits leaves the sign bit clear, so a stored value is never mistaken for -1.
      packed = (qMin(subtitle, 0x7FFF) << 16) | qMin(body, 0xFFFF);
    }
    return {packed >> 16, packed & 0xFFFF};
  }

  static void paintIcon(QPainter* painter, const QRect& box, char32_t icon, const QColor& color) {
    const QRect target(box.center() - QPoint(kRowsIconSize / 2, kRowsIconSize / 2),
                       QSize(kRowsIconSize, kRowsIconSize));
    painter->drawPixmap(target, IconFont::pixmap(icon, kRowsIconSize, color, painter->device()->devicePixelRatioF()));
  }

  // Fills the grid row by row and returns the y where it ends, from which paint() goes on. With 5
  // fields in 2 columns, index 3 lands in column 3 % 2 = 1 of row 3 / 2 = 1, and the result is top
  // plus 3 cell heights.
  template <class Place>
  int paintFields(QPainter* painter, const QList<ReportRowsView::Field>& fields, int left, int top, int width,
                  int cellHeight, int columns, const QStyleOptionViewItem& option, Place place) const {
    if (fields.isEmpty()) return top;
    const int cellWidth = width / columns;
    const Qt::Alignment start = QStyle::visualAlignment(option.direction, Qt::AlignLeft);
    QFont bold = option.font;
    bold.setBold(true);
    const QFont small = smallFont(option.font);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics smallMetrics(small);
    const QColor grey = option.palette.color(QPalette::PlaceholderText);
    const QColor text = option.palette.color(QPalette::Text);
    for (int i = 0; i < fields.size(); ++i) {
      const QRect cell(left + (i % columns) * cellWidth, top + (i / columns) * cellHeight, cellWidth, cellHeight);
      const QRect area = cell.adjusted(0, 0, -8, 0);
      if (rules_.inlineFields) {
        const QString key = fields[i].key + QStringLiteral(": ");
        // Rounded up: a width rounded down to whole pixels is a shade too narrow, and the
        // label would lose its last letters although the cell has room for it.
        const int keyWidth = qMin(area.width(), int(std::ceil(QFontMetricsF(small).horizontalAdvance(key))));
        const QRect keyRect(area.left(), area.top(), keyWidth, area.height());
        const QRect valueRect(area.left() + keyWidth + kRowsInlineGap, area.top(),
                              qMax(0, area.width() - keyWidth - kRowsInlineGap), area.height());
        painter->setFont(small);
        painter->setPen(grey);
        drawRowsTextLine(painter, place(keyRect), start, smallMetrics.elidedText(key, Qt::ElideRight, keyRect.width()));
        painter->setFont(bold);
        painter->setPen(text);
        drawRowsTextLine(painter, place(valueRect), start,
                         boldMetrics.elidedText(fields[i].value, Qt::ElideRight, valueRect.width()));
      } else {
        const int used = smallMetrics.height() + boldMetrics.height();
        const int y = area.top() + (area.height() - used) / 2;
        const QRect keyRect(area.left(), y, area.width(), smallMetrics.height());
        const QRect valueRect(area.left(), y + smallMetrics.height(), area.width(), boldMetrics.height());
        painter->setFont(small);
        painter->setPen(grey);
        drawRowsTextLine(painter, place(keyRect), start,
                         smallMetrics.elidedText(fields[i].key, Qt::ElideRight, keyRect.width()));
        painter->setFont(bold);
        painter->setPen(text);
        drawRowsTextLine(painter, place(valueRect), start,
                         boldMetrics.elidedText(fields[i].value, Qt::ElideRight, valueRect.width()));
      }
    }
    return top + gridRows(int(fields.size()), columns) * cellHeight;
  }

  ReportRowsView::Rules rules_;
  LocationDataGridSource* source_;
  QListView* list_;
  QSet<int> expanded_;  // by index among all rows, so a search keeps what is open
  mutable std::vector<int> counts_;
  mutable Metrics metrics_;
  mutable QFont metricsFont_;
  mutable bool metricsLandscape_ = false;
  mutable bool metricsValid_ = false;
};

}  // namespace

ReportRowsView::ReportRowsView(Rules rules, QWidget* parent)
    : QWidget(parent),
      source_(new LocationDataGridSource(this)),
      search_(new QLineEdit(this)),
      stack_(new QStackedWidget(this)),
      cards_(new QListView(this)),
      grid_(new ui::DataGrid(this)),
      painter_(nullptr) {
  // Copied out first, because rules is moved into the delegate before the grid is given its hidden
  // columns.
  const QStringList hidden = rules.hiddenColumns;
  search_->setObjectName(QStringLiteral("rowsSearch"));
  search_->setPlaceholderText(rules.searchLabel);
  keepToLeadingEdge(*search_);
  search_->setClearButtonEnabled(true);
  search_->addAction(IconFont::themedIcon(kRowsSearchIcon, QPalette::Text), QLineEdit::LeadingPosition);
  search_->setInputMethodHints(Qt::ImhNoPredictiveText);

  cards_->setObjectName(QStringLiteral("rowsCards"));
  cards_->setUniformItemSizes(false);
  cards_->setResizeMode(QListView::Adjust);
  cards_->setLayoutMode(QListView::SinglePass);
  cards_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  cards_->setSelectionMode(QAbstractItemView::NoSelection);
  cards_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cards_->setFocusPolicy(Qt::NoFocus);
  cards_->setFrameShape(QFrame::NoFrame);
  cards_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list does not take ownership of a delegate set on it; as the delegate's parent it still
  // deletes it. painter_ keeps the pointer under another type, hence the casts further down.
  auto* delegate = new ReportRowsCardDelegate(std::move(rules), source_, cards_);
  painter_ = delegate;
  cards_->setItemDelegate(delegate);
  cards_->setModel(source_);
  delegate->reset();

  grid_->setHiddenColumns(hidden);
  // The first page added becomes the current one, so the view opens on the cards, which alone have
  // a model so far.
  stack_->addWidget(cards_);
  stack_->addWidget(grid_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(search_);
  layout->addWidget(stack_, 1);

  // Runs for typed text and for setSearchText() alike, and hands the source the text before the
  // signal goes out.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    source_->setSearchText(text);
    emit searchTextChanged(text);
  });
}

ReportRowsView::~ReportRowsView() = default;

void ReportRowsView::setRows(QList<boxstore::Map> rows) {
  source_->setRows(std::move(rows));
  static_cast<ReportRowsCardDelegate*>(painter_)->reset();
}

void ReportRowsView::setSearchText(const QString& text) {
  // Going through the field lets its textChanged handler do the rest. Equal text is skipped,
  // because setText() would move the cursor to the end and clear the undo history.
  if (search_->text() != text) search_->setText(text);
}

QString ReportRowsView::searchText() const { return search_->text(); }

void ReportRowsView::setGridView(bool grid) {
  // Only the shown view follows the rows, so a keystroke neither sorts a hidden grid nor lays
  // out hidden cards.
  if (grid) {
    // The view being left loses its model before the other gets it. Which cards are open is kept
    // in the delegate and not in the list, so they are open again on the way back.
    cards_->setModel(nullptr);
    grid_->setSourceModel(source_);
    stack_->setCurrentWidget(grid_);
  } else {
    grid_->setSourceModel(nullptr);
    cards_->setModel(source_);
    stack_->setCurrentWidget(cards_);
  }
}

bool ReportRowsView::isGridView() const { return stack_->currentWidget() == grid_; }

// Gives the fields paint() would draw, with row counted among the rows shown, so a search changes
// which row it means.
ReportRowsView::Card ReportRowsView::card(int row) const {
  return static_cast<const ReportRowsCardDelegate*>(painter_)->card(row);
}
