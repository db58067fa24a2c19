/*
 * Ties seven drop-downs to the lists and selections held by a shared controller, from which they
 * are refilled. bindRow gives each row three closures that hide the record type, so refreshRow and
 * the combo's handler work alike for every row. A user's choice is written to the selection; a
 * change reported by the list or the selection leads back to refreshRow. The widgets must be built
 * before the rows are bound, since binding refreshes at once. Window resizes and palette changes
 * take a separate path that touches only labels, column widths and icons.
 */
#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/view/dashboard/dashboard_custom/dashboard_details_dialog.h"
#include "app/ui/widget/eliding_combo_box.h"

namespace {

constexpr char32_t kFilterIcon = 0xEF4F;  // filter_alt
constexpr int kFilterIconSize = 20;

// The layout makes the cell the parent of the content; the cell itself has no parent until the
// caller lays it out. The default alignment keeps the content at its own size at the leading edge,
// while a vertical flag alone, as the combos pass, lets it fill the width.
QFrame* filterCell(QWidget* content, Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter) {
  auto* cell = new QFrame;
  cell->setFrameShape(QFrame::Box);
  cell->setFixedHeight(40);
  auto* layout = new QHBoxLayout(cell);
  layout->setContentsMargins(10, 0, 4, 0);
  layout->setSpacing(10);
  layout->addWidget(content, 1, alignment);
  return cell;
}

// The filled rectangle of "Submit", "Details" and the dialog's "Close".
QString dashboardButtonStyle() {
  return QStringLiteral(
      "QPushButton { background: palette(window-text); color: palette(window); border: 1px solid palette(window-text);"
      " padding: 5px 10px; margin-top: 10px; }"
      "QPushButton:pressed { background: palette(mid); }");
}

}  // namespace

DashboardFilters::DashboardFilters(std::shared_ptr<DashboardController> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("dashboardFilters"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(5, 5, 5, 5);
  column->setSpacing(0);

  column->addWidget(buildHeading());

  column->addWidget(buildTable());

  // Each binding ends in refreshRow, which uses the row's combo, so buildTable has to come first.
  // The closures keep references into the controller; controller_ is declared before rows_ and
  // therefore outlives them.
  DashboardController& c = *controller_;
  bindRow(kBuilding, c.buildingList, c.selectedBuilding, &Building::buildingName, &Building::buildingId);
  bindRow(kProperty, c.propertyList, c.selectedProperty, &Property::propertyName, &Property::propertyId);
  bindRow(kTower, c.towerList, c.selectedTower, &Tower::towerName, &Tower::towerId);
  bindRow(kFloor, c.floorList, c.selectedFloor, &Floor::floorName, &Floor::floorId);
  bindRow(kRoom, c.roomList, c.selectedRoom, &Room::roomName, &Room::roomId);
  bindRow(kBuildingPart, c.buildingPartList, c.selectedBuildingPart, &Purpose::purposeName, &Purpose::purposeId);
  bindRow(kGeneralDistribution, c.generalDistributionList, c.selectedGeneralDistribution, &Purpose::purposeName,
          &Purpose::purposeId);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 10, 0, 0);
  buttons->setSpacing(10);
  submit_ = new QPushButton(QStringLiteral("Submit"));
  submit_->setObjectName(QStringLiteral("dashboardSubmit"));
  details_ = new QPushButton(QStringLiteral("Details"));
  details_->setObjectName(QStringLiteral("dashboardDetails"));
  for (QPushButton* button : {submit_, details_}) {
    button->setStyleSheet(dashboardButtonStyle());
    button->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  column->addLayout(buttons);
  connect(submit_, &QPushButton::clicked, this, [this] { controller_->onSubmit(); });
  connect(details_, &QPushButton::clicked, this, &DashboardFilters::openDetails);

  // Both calls need the icon and label widgets made above. The width read here is provisional, as
  // the panel may not be in its final window yet; showEvent measures again.
  paintIcons();
  updateLabels();
}

// "Filters" with the icon of the level chosen last.
QFrame* DashboardFilters::buildHeading() {
  auto* heading = new QFrame;
  heading->setObjectName(QStringLiteral("dashboardFiltersHeading"));
  heading->setFrameShape(QFrame::Box);
  heading->setFixedHeight(30);
  auto* headingRow = new QHBoxLayout(heading);
  headingRow->setContentsMargins(0, 0, 0, 0);
  headingRow->setSpacing(10);
  auto* headingText = new QLabel(QStringLiteral("Filters"));
  QFont headingFont = headingText->font();
  headingFont.setPixelSize(12);
  headingFont.setBold(true);
  headingText->setFont(headingFont);
  headingIcon_ = new QLabel;
  headingRow->addStretch(1);
  headingRow->addWidget(headingText);
  headingRow->addWidget(headingIcon_);
  headingRow->addStretch(1);
  return heading;
}

// One row a level: its icon and name, and its choices.
QWidget* DashboardFilters::buildTable() {
  // Indexed by Row, so the texts must stay in the order of the enum.
  static constexpr std::array<const char*, kRowCount> kLabels = {
      "Building", "Property", "Tower", "Floor", "Room", "Building Part", "General Distribution"};
  auto* table = new QWidget;
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  for (int row = 0; row < kRowCount; ++row) {
    RowWidgets& widgets = rows_[std::size_t(row)];
    widgets.icon = new QLabel;
    widgets.label = new QLabel(QLatin1String(kLabels[std::size_t(row)]));
    widgets.label->setObjectName(QStringLiteral("dashboardFilterLabel%1").arg(row));
    widgets.label->setWordWrap(row == kGeneralDistribution);
    QFont labelFont = widgets.label->font();
    labelFont.setWeight(QFont::DemiBold);
    widgets.label->setFont(labelFont);
    auto* labelBox = new QWidget;
    auto* labelRow = new QHBoxLayout(labelBox);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(10);
    labelRow->addWidget(widgets.icon);
    labelRow->addWidget(widgets.label, 1);
    widgets.combo = new ElidingComboBox;
    widgets.combo->setObjectName(QStringLiteral("dashboardFilter%1").arg(row));
    // The size hint comes from four characters instead of the longest entry, so a long name does
    // not widen the panel; the Expanding policy then lets the combo fill its cell.
    widgets.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    widgets.combo->setMinimumContentsLength(4);
    widgets.combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (row == kProperty) widgets.combo->setPlaceholderText(QStringLiteral("None"));
    grid->addWidget(filterCell(labelBox), row, 0);
    grid->addWidget(filterCell(widgets.combo, Qt::AlignVCenter), row, 1);
    // Qt emits activated only for a user's choice, but also when the current entry is picked
    // again; the comparison keeps such a pick from writing the selection anew.
    connect(widgets.combo, &QComboBox::activated, this, [this, row](int index) {
      RowWidgets& w = rows_[std::size_t(row)];
      if (index != w.selectedIndex()) w.choose(index);
    });
  }
  // Label column 2.8 parts wide beside labels, 0.8 beside icons alone; controls 4 parts.
  grid->setColumnStretch(0, 8);
  grid->setColumnStretch(1, 40);
  return table;
}

DashboardFilters::~DashboardFilters() = default;

char32_t DashboardFilters::iconOf(Row row) {
  static constexpr std::array<char32_t, kRowCount> kIcons = {
      0xE7EE,  // domain
      0xE0AF,  // business
      0xEA40,  // apartment
      0xE9B0,  // grid_view
      0xEB4F,  // meeting_room
      0xEBBC,  // factory
      0xE871,  // dashboard
  };
  return kIcons[std::size_t(row)];
}

// T is the record type that selection() returns, and name and id are pointers to its members. The
// closures read the list and the selection at each call, so they see the current values without
// being bound again.
template <class List, class Selection, class Name, class Id>
void DashboardFilters::bindRow(Row row, List& list, Selection& selection, Name name, Id id) {
  using T = std::decay_t<decltype(selection())>;
  RowWidgets& widgets = rows_[std::size_t(row)];
  widgets.names = [&list, name] {
    QStringList names;
    for (const T& entry : list()) names.append(entry.*name);
    return names;
  };
  // A blank selection after a reset is not the prompt entry, though both have id 0.
  widgets.selectedIndex = [&list, &selection, name, id] {
    const T& chosen = selection();
    for (int i = 0; i < list.size(); ++i)
      if (list.at(i).*id == chosen.*id && list.at(i).*name == chosen.*name) return i;
    // With -1 the combo has no current entry; the property row then shows its "None" placeholder.
    return -1;
  };
  widgets.choose = [&list, &selection](int index) {
    // An index outside the list, such as -1, resets the selection to a default record.
    selection = index >= 0 && index < list.size() ? list.at(index) : T{};
  };
  list.subscribe(this, [this, row](const auto&) { refreshRow(row); });
  selection.subscribe(this, [this, row](const auto&) { refreshRow(row); });
  refreshRow(row);
}

void DashboardFilters::refreshRow(Row row) {
  RowWidgets& widgets = rows_[std::size_t(row)];
  const QStringList names = widgets.names();
  // Clearing and refilling move the current index several times; with signals blocked, no listener
  // of the combo takes these steps for a choice.
  const QSignalBlocker blocker(widgets.combo);
  widgets.combo->clear();
  // The prompt entry (first, id 0) is larger and in the normal weight: a light weight resolves
  // to a hair-thin face (DejaVu Sans ExtraLight) whose strokes never reach the text's colour.
  QFont prompt = widgets.combo->font();
  prompt.setPixelSize(12);
  prompt.setWeight(QFont::Normal);
  QFont entry = widgets.combo->font();
  entry.setPixelSize(10);
  entry.setBold(true);
  for (int i = 0; i < names.size(); ++i) {
    widgets.combo->addItem(names.at(i));
    widgets.combo->setItemData(i, i == 0 ? prompt : entry, Qt::FontRole);
  }
  widgets.combo->setCurrentIndex(widgets.selectedIndex());
  // A row without entries keeps its icon but hides the combo; with a single entry the combo stays
  // visible.
  widgets.combo->setVisible(!names.isEmpty());
  widgets.combo->setEnabled(row == kBuilding || names.size() >= 2);
}

void DashboardFilters::updateLabels() {
  // The limit itself counts as narrow: 1600 hides the labels, 1601 shows them. The stretch factors
  // then give the label column 28 of 68 parts (about 41%) or 8 of 48 (about 17%).
  const bool wide = window()->width() > kLabelWidthLimit;
  for (RowWidgets& widgets : rows_) widgets.label->setVisible(wide);
  if (auto* grid = findChild<QGridLayout*>()) grid->setColumnStretch(0, wide ? 28 : 8);
}

// The pixmaps are drawn in a fixed colour and do not follow the palette, so changeEvent calls this
// again when the palette changes.
void DashboardFilters::paintIcons() {
  const QColor color = palette().color(QPalette::WindowText);
  const qreal ratio = devicePixelRatioF();
  headingIcon_->setPixmap(IconFont::pixmap(kFilterIcon, kFilterIconSize, color, ratio));
  static constexpr std::array<SpaceType, kRoom + 1> kLevels = {SpaceType::building, SpaceType::property,
                                                               SpaceType::tower, SpaceType::floor, SpaceType::room};
  for (int row = 0; row < kRowCount; ++row) {
    // Rows after kRoom have no space level and pass nullopt; the test also keeps the index within
    // kLevels. Where the controller returns no colour, the text colour is used.
    const auto level = row <= kRoom ? std::optional(kLevels[std::size_t(row)]) : std::nullopt;
    const QColor rowColor = controller_->getColor(level).value_or(color);
    rows_[std::size_t(row)].icon->setPixmap(IconFont::pixmap(iconOf(Row(row)), kFilterIconSize, rowColor, ratio));
  }
}

// onDetail runs on every click, even while a dialog exists. dialog_ is a QPointer and turns null
// when the dialog is destroyed, so the next click creates a new one.
void DashboardFilters::openDetails() {
  controller_->onDetail();
  if (dialog_) return;
  dialog_ = new DashboardDetailsDialog(controller_, window());
}

void DashboardFilters::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The label limit concerns the window's width, not the panel's, so the window itself is watched.
  // If the panel is later shown in another window, the filter moves there and the old window no
  // longer triggers updates.
  if (watchedWindow_ != window()) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
  }
  updateLabels();
}

bool DashboardFilters::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) updateLabels();
  // The resize is only observed here; passing the event to the base class lets the window still
  // handle it.
  return QWidget::eventFilter(watched, event);
}

void DashboardFilters::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) paintIcons();
}
