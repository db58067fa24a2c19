#include "app/ui/view/dashboard/dashboard_custom/dashboard_details_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"
#include "app/ui/view/dashboard/dashboard_custom/meter_list_delegate.h"
#include "app/ui/view/dashboard/dashboard_custom/meter_list_model.h"

namespace {

constexpr char32_t kCancelIcon = 0xE5C9;
constexpr int kDetailsInset = 100;
constexpr int kListHeight = 200;

// A cell keeps to the page's start (or end) 10 px in, also when its text is Latin on an Arabic page.
QLabel* detailsText(const QString& text, int pixelSize, bool bold, bool trailing = false) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  if (trailing) keepToTrailingEdge(*label, 10);
  else keepToLeadingEdge(*label, 10);
  label->setFixedHeight(30);
  return label;
}

// A card holding a bordered table of equal or weighted columns.
QFrame* detailsTable(const QStringList& cells, const QList<int>& weights) {
  auto* card = new QFrame;
  card->setFrameShape(QFrame::Box);
  auto* grid = new QGridLayout(card);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  for (int i = 0; i < cells.size(); ++i) {
    QLabel* header = detailsText(cells.at(i), 12, true);
    // In a narrow window a header breaks onto a second line (two fit in the 30 px) rather
    // than losing its ends.
    header->setWordWrap(true);
    grid->addWidget(header, 0, i);
    grid->setColumnStretch(i, weights.at(i));
  }
  return card;
}

QString countText(qint64 count) { return QString::number(count); }

}  // namespace

DashboardDetailsDialog::DashboardDetailsDialog(std::shared_ptr<DashboardController> controller, QWidget* window)
    : QWidget(window), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("dashboardDetailsDialog"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("dashboardDetailsPanel"));
  panel->setFrameShape(QFrame::Box);
  panel->setAutoFillBackground(true);
  panel_ = panel;
  auto* panelColumn = new QVBoxLayout(panel);
  panelColumn->setContentsMargins(0, 0, 0, 0);
  panelColumn->setSpacing(0);

  panelColumn->addLayout(buildTop());

  auto* scroll = new QScrollArea;
  scroll_ = scroll;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(0);

  QFrame* levelHeader =
      detailsTable({QString(), QStringLiteral("Area"), QStringLiteral("Total Meter"), QStringLiteral("Attached Meter")},
                   {1, 1, 1, 1});
  levelHeader_ = qobject_cast<QGridLayout*>(levelHeader->layout());
  column->addWidget(levelHeader);
  column->addWidget(buildLevels());
  column->addSpacing(30);

  auto* countCard = new QFrame;
  countCard->setFrameShape(QFrame::Box);
  auto* countRow = new QHBoxLayout(countCard);
  countRow->setContentsMargins(0, 0, 0, 0);
  meterCount_ = detailsText(QString(), 12, true, true);
  meterCount_->setObjectName(QStringLiteral("dashboardMeterCount"));
  countRow->addWidget(meterCount_);
  column->addWidget(countCard);
  column->addWidget(
      detailsTable({QStringLiteral("Name"), QStringLiteral("Space"), QStringLiteral("Purpose")}, {6, 1, 2}));

  buildMeterList();
  column->addWidget(list_);

  close_ = new QPushButton(QStringLiteral("Close"));
  close_->setObjectName(QStringLiteral("dashboardDetailsClose"));
  close_->setStyleSheet(QStringLiteral(
      "QPushButton { background: palette(window-text); color: palette(window); border: 1px solid palette(window-text);"
      " padding: 5px 10px; margin-top: 10px; }"));
  column->addWidget(close_, 0, Qt::AlignTrailing);
  column->addStretch(1);
  scroll->setWidget(content);
  panelColumn->addWidget(scroll, 1);

  connect(closeIcon_, &QToolButton::clicked, this, &QWidget::close);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  controller_->deviceList.subscribe(this, [this](const auto&) { refreshMeters(); });
  controller_->groupedDevices.subscribe(this, [this](const auto&) { refreshMeters(); });
  controller_->buildingStructure.subscribe(this, [this](const auto&) { refreshLevels(); });
  refreshLevels();
  refreshMeters();

  window->installEventFilter(this);
  // Placed once shown, so that the scroll area's viewport has its height for fitList.
  show();
  place();
  raise();
  setFocusPolicy(Qt::StrongFocus);
  setFocus();
}

// The close icon at the panel's top trailing corner.
QHBoxLayout* DashboardDetailsDialog::buildTop() {
  closeIcon_ = new QToolButton;
  closeIcon_->setObjectName(QStringLiteral("dashboardDetailsCloseIcon"));
  closeIcon_->setToolTip(QStringLiteral("Close this view"));
  closeIcon_->setAutoRaise(true);
  closeIcon_->setIcon(IconFont::themedIcon(kCancelIcon));
  closeIcon_->setIconSize(QSize(24, 24));
  auto* top = new QHBoxLayout;
  top->setContentsMargins(8, 8, 8, 0);
  top->addStretch(1);
  top->addWidget(closeIcon_);
  return top;
}

// One row a level of the hierarchy: its icon and name, then its area and meters.
QFrame* DashboardDetailsDialog::buildLevels() {
  auto* levels = new QFrame;
  levels->setFrameShape(QFrame::Box);
  levels_ = new QGridLayout(levels);
  levels_->setContentsMargins(0, 0, 0, 0);
  levels_->setSpacing(0);
  static constexpr std::array<const char*, 5> kLevelNames = {"Building", "Property", "Tower", "Floor", "Room"};
  for (int row = 0; row < 5; ++row) {
    auto* name = new QWidget;
    auto* nameRow = new QHBoxLayout(name);
    // A box layout keeps its margins where they are on a right-to-left page; on both sides the
    // icon stays 10 px in from the start either way.
    nameRow->setContentsMargins(10, 0, 10, 0);
    auto* icon = new QLabel;
    icon->setPixmap(IconFont::pixmap(DashboardFilters::iconOf(DashboardFilters::Row(row)), 20,
                                     palette().color(QPalette::WindowText), devicePixelRatioF()));
    auto* text = new QLabel(QLatin1String(kLevelNames[std::size_t(row)]));
    keepToLeadingEdge(*text);
    QFont font = text->font();
    font.setWeight(QFont::DemiBold);
    text->setFont(font);
    nameRow->addWidget(icon);
    nameRow->addWidget(text, 1);
    name->setFixedHeight(30);
    levels_->addWidget(name, row, 0);
    for (int c = 1; c < 4; ++c) levels_->addWidget(detailsText(QString(), 10, true), row, c);
  }
  for (int c = 0; c < 4; ++c) levels_->setColumnStretch(c, 1);
  return levels;
}

void DashboardDetailsDialog::buildMeterList() {
  model_ = new MeterListModel(this);
  list_ = new QListView;
  list_->setObjectName(QStringLiteral("dashboardMeterList"));
  list_->setModel(model_);
  list_->setItemDelegate(new MeterListDelegate(list_));
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Rows are as wide as the list: laid out again when its width changes, never scrolled sideways.
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setResizeMode(QListView::Adjust);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setFixedHeight(kListHeight);
}

DashboardDetailsDialog::~DashboardDetailsDialog() = default;

QString DashboardDetailsDialog::levelCell(int row, int column) const {
  auto* item = levels_->itemAtPosition(row, column);
  auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
  return label ? label->text() : QString();
}

void DashboardDetailsDialog::refreshLevels() {
  const DashboardController& c = *controller_;
  const BuildingStructure& s = c.buildingStructure();
  const Property& p = c.selectedProperty();
  const Tower& t = c.selectedTower();
  const Floor& f = c.selectedFloor();
  const Room& r = c.selectedRoom();
  // Every value but the building's area stays empty while its level is not chosen.
  const QStringList rows[] = {
      {s.buildingArea, countText(s.buildingTotalAccumulatedDeviceCount), countText(s.buildingDeviceCount)},
      {p.propertyArea, countText(p.propertyTotalAccumulatedDeviceCount), countText(p.propertyDeviceCount)},
      {t.towerArea, countText(t.towerTotalAccumulatedDeviceCount), countText(t.towerAccumulatedDeviceCount)},
      {f.floorArea, countText(f.floorTotalAccumulatedDeviceCount), countText(f.floorAccumulatedDeviceCount)},
      {r.roomArea, countText(r.roomTotalAccumulatedDeviceCount), countText(r.roomAccumulatedDeviceCount)}};
  const qint64 ids[] = {c.selectedBuilding().buildingId, p.propertyId, t.towerId, f.floorId, r.roomId};
  for (int row = 0; row < 5; ++row) {
    for (int column = 1; column < 4; ++column) {
      const bool shown = ids[row] != 0 || (row == 0 && column == 1);
      auto* label = qobject_cast<QLabel*>(levels_->itemAtPosition(row, column)->widget());
      label->setText(shown ? rows[row].at(column - 1) : QString());
    }
  }
  alignColumns();
}

void DashboardDetailsDialog::alignColumns() {
  // The header and the level table are two grids: each column takes the wider of the two
  // minimums in both, so that a level name wider than its share in a narrow window moves
  // both tables' columns alike and every value stays under its heading.
  for (int column = 0; column < 4; ++column) {
    int widest = 0;
    for (QGridLayout* grid : {levelHeader_, levels_}) {
      for (int row = 0; row < grid->rowCount(); ++row)
        if (QLayoutItem* item = grid->itemAtPosition(row, column)) widest = qMax(widest, item->minimumSize().width());
    }
    levelHeader_->setColumnMinimumWidth(column, widest);
    levels_->setColumnMinimumWidth(column, widest);
  }
}

void DashboardDetailsDialog::refreshMeters() {
  // The closing mark keeps the bracket after the count on right-to-left pages.
  meterCount_->setText(QStringLiteral("Meters (%1)").arg(controller_->deviceList.size()) + QChar(0x200E));
  const auto& groups = controller_->groupedDevices();
  model_->setGroups(groups.isEmpty() ? SpaceDevice::Groups{} : groups.first());
  fitList();
}

void DashboardDetailsDialog::fitList() {
  // The meters scroll in their own 200 px box while the panel holds everything else; in a
  // window too short for that the panel's column is the one scroll area and the list shows
  // all its rows in it, so that no scroll area sits inside another.
  QWidget* content = scroll_->widget();
  const int others = content->layout()->sizeHint().height() - list_->height();
  const bool fits = others + kListHeight <= scroll_->viewport()->height() || scroll_->viewport()->height() <= 0;
  if (fits) {
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setFixedHeight(kListHeight);
    return;
  }
  int rows = 0;
  for (int row = 0; row < model_->rowCount(); ++row) rows += list_->sizeHintForRow(row);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setFixedHeight(rows + 2 * list_->frameWidth());
}

void DashboardDetailsDialog::place() {
  QWidget* window = parentWidget();
  setGeometry(window->rect());
  const int width = window->width() / 2;
  panel_->setGeometry((window->width() - width) / 2, kDetailsInset, width,
                      qMax(200, window->height() - 2 * kDetailsInset));
  // The viewport takes its new height once the panel's layout has run.
  panel_->layout()->activate();
  fitList();
}

bool DashboardDetailsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void DashboardDetailsDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DashboardDetailsDialog::mousePressEvent(QMouseEvent* event) {
  // A press on the layer around the panel closes the dialog.
  if (!panel_->geometry().contains(event->position().toPoint())) close();
}

void DashboardDetailsDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 0x8A));
}
