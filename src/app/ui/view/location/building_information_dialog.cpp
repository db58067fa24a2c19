/*
 * Loads a building's key and value pairs and lists them in a two-column table with a search field
 * over the keys. The reply is turned into display texts once, in the constructor's callback;
 * showEntries stores these entries and builds one table row for each. From then on typing updates
 * searchText_, and applySearch hides or shows rows without rebuilding the table. This depends on
 * row numbers matching positions in entries_, so neither the table nor the list may be reordered
 * alone.
 */
#include "app/ui/view/location/building_information_dialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "app/ui/style/edge_alignment.h"
#include "app/controller/location/building_map_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/location/building_information.h"
#include "app/ui/view/location/building_shimmer.h"
#include "app/ui/view/location/drill_down_request.h"
#include "reactive/container.h"

namespace {

// A value's text as shown: texts as they are, numbers and booleans plainly, "-" for null or "".
QString buildingInfoValueText(const nlohmann::ordered_json& value) {
  // Strings are taken out directly because dump would put quotes round them. The number 12500
  // shows as 12500 and true as true; an array or object also goes through dump and shows as its
  // JSON text. Both null and "" leave the text empty, which becomes "-".
  QString text;
  if (value.is_null()) text.clear();
  else if (value.is_string()) text = QString::fromStdString(value.get<std::string>());
  else text = QString::fromStdString(value.dump());
  return text.isEmpty() ? QStringLiteral("-") : text;
}

// A Latin text on an Arabic page reads left to right, "12,500 m2" staying in that order.
class BuildingInfoTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // Changes only the text handed to the painter; the item's own text stays without the marks.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // U+200E is the left-to-right mark. One on each side keeps digits and punctuation at the ends
    // of the text from being reordered by the right-to-left surroundings.
    if (option->direction == Qt::RightToLeft && !option->text.isRightToLeft())
      option->text = QChar(0x200E) + option->text + QChar(0x200E);
  }
};

}  // namespace

BuildingInformationDialog::BuildingInformationDialog(const Building& building, QWidget* anyWidgetOfWindow)
    : DrillDownDialog(building.buildingName, building.cityName + QStringLiteral(", ") + building.countryName,
                      anyWidgetOfWindow, false),
      building(building),
      controller_(reactive::Container::instance().find<BuildingMapController>()) {
  setObjectName(QStringLiteral("buildingInformationDialog"));
  setPlaceholder(new BuildingShimmer);
  startDetached(drillDownRequest<BuildingInformation>(
      this, controller_->getBuildingInformation(building.buildingId),
      [this](const BuildingInformation& information) {
        // Keys become labels here, before the search sees them, so a search is matched against the
        // label on screen and not the raw key.
        QList<Entry> entries;
        for (const auto& [key, value] : information.dpDataArray().items())
          entries.append({keyLabel(QString::fromStdString(key)), buildingInfoValueText(value)});
        showEntries(entries);
      },
      [this](const QString& message) { showError(message); }));
}

// Works on the text as a whole, not word by word: "gross AREA" becomes "Gross area".
QString BuildingInformationDialog::capitalize(const QString& text) {
  if (text.trimmed().isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1).toLower();
}

// For example, "total_floor_AREA" turns into "total floor AREA" and then "Total floor area".
QString BuildingInformationDialog::keyLabel(const QString& key) {
  QString spaced = key;
  spaced.replace(u'_', u' ');
  return capitalize(spaced);
}

// Both sides get the same capitalisation before a case-sensitive comparison, so "GROSS" becomes
// "Gross" and finds "Gross area". Kept entries stay in their given order, which applySearch relies
// on.
QList<BuildingInformationDialog::Entry> BuildingInformationDialog::filteredData(const QList<Entry>& entries,
                                                                                const QString& searchText) {
  if (searchText.isEmpty()) return entries;
  const QString wanted = capitalize(searchText.toLower());
  QList<Entry> kept;
  for (const Entry& e : entries)
    if (capitalize(e.first.toLower()).contains(wanted)) kept.append(e);
  return kept;
}

void BuildingInformationDialog::showEntries(const QList<Entry>& entries) {
  entries_ = entries;
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* search = new QLineEdit;
  search->setObjectName(QStringLiteral("buildingInformationSearch"));
  search->setPlaceholderText(QStringLiteral("Search"));
  keepToLeadingEdge(*search);
  // Set before textChanged is connected, so putting back an earlier search doesn't run applySearch
  // before the new table is built.
  search->setText(searchText_);
  search->setStyleSheet(
      QStringLiteral("QLineEdit { background: white; color: #1C1B1F; border: 1px solid #9E9E9E;"
                     " border-radius: 4px; padding: 6px; }"));
  layout->addWidget(search);
  table_ = new QTableWidget(0, 2);
  table_->setObjectName(QStringLiteral("buildingInformationList"));
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setWordWrap(true);
  table_->setShowGrid(false);
  // A view doesn't take ownership of its delegate, so the delegate is made a child of the table
  // and is deleted with it.
  table_->setItemDelegate(new BuildingInfoTextDelegate(table_));
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setStyleSheet(
      QStringLiteral("QTableWidget { background: white; color: #1C1B1F; border: none; }"
                     " QTableWidget::item { border-bottom: 1px solid #E0E0E0; padding: 4px; }"));
  QFont keyFont = table_->font();
  keyFont.setPointSize(12);
  // Copied before bold is set on keyFont, so the values share the size but not the weight.
  QFont valueFont = keyFont;
  keyFont.setBold(true);
  table_->setRowCount(int(entries.size()));
  for (int row = 0; row < entries.size(); ++row) {
    auto* key = new QTableWidgetItem(entries[row].first);
    key->setFont(keyFont);
    // Leading follows the layout direction: left on a left-to-right page, right on a right-to-left
    // one.
    key->setTextAlignment(Qt::AlignLeading | Qt::AlignTop);
    auto* value = new QTableWidgetItem(entries[row].second);
    value->setFont(valueFont);
    value->setTextAlignment(Qt::AlignLeading | Qt::AlignTop);
    table_->setItem(row, 0, key);
    table_->setItem(row, 1, value);
  }
  // Row heights come from the texts and fonts of the items, so this has to follow the loop that
  // sets them.
  table_->resizeRowsToContents();
  layout->addWidget(table_, 1);
  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    searchText_ = text;
    applySearch();
  });
  setContent(content, false);
  // Applies a search text that was already there to the newly built rows.
  applySearch();
}

// Walks the full list and the filtered one side by side. With entries A, B, C and A, C kept, row 0
// matches and moves next to 1, row 1 differs from C and is hidden, and row 2 matches. Equal
// entries are kept or dropped together by the filter, so duplicates don't upset the walk.
void BuildingInformationDialog::applySearch() {
  // Until showEntries has run there is no table to filter.
  if (!table_) return;
  const QList<Entry> shown = filteredData(entries_, searchText_);
  // Rows keep the reply's order; hiding the others keeps the order of what stays.
  qsizetype next = 0;
  for (int row = 0; row < entries_.size(); ++row) {
    const bool keep = next < shown.size() && shown[next] == entries_[row];
    if (keep) ++next;
    table_->setRowHidden(row, !keep);
  }
}
