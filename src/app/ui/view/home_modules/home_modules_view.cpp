/*
 * Shows a controller's modules as a grid of tappable tiles under an app bar. A status change picks
 * one of three stacked pages; a change of the module list deletes all tiles and makes new ones,
 * which the grid places by arithmetic instead of a layout. The number of columns follows the width
 * of the window, not of the view. A tap travels from the tile through a stored callback to the
 * controller's navigation. The grid keeps its own copy of the tile pointers, so both lists must be
 * renewed together.
 */
#include "app/ui/view/home_modules/home_modules_view.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "app/controller/home_modules/home_modules_controller.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/resources/app_images.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"

namespace {

constexpr char32_t kWidgetsIcon = 0xE1BD;

// A module's picture: the asset "assets" + image, which the program carries as the resource
// ":" + image. Only resources are looked up, so a server's text never reaches the disk.
QPixmap modulePicture(const QString& image) {
  if (image.isEmpty()) return {};
  const QString path = QLatin1Char(':') + (image.startsWith(QLatin1Char('/')) ? image : QLatin1Char('/') + image);
  return QFile::exists(path) ? appImage(path) : QPixmap();
}

// The picture area of a tile: the picture scaled to cover it, greyed when the tile is locked.
class TilePicture : public QWidget {
 public:
  TilePicture(QPixmap picture, bool locked, QWidget* parent)
      : QWidget(parent), picture_(std::move(picture)), locked_(locked) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = rect();
    if (picture_.isNull()) {
      painter.fillRect(area, palette().color(QPalette::Mid));
      // The fallback icon is half the shorter side and centred: in an area of 300 by 160 it is 80
      // and starts at (110, 40). A side below 2 gives 0, and then no icon is requested.
      const int size = qMin(width(), height()) / 2;
      if (size > 0) {
        const QPixmap icon =
            IconFont::pixmap(kWidgetsIcon, size, palette().color(QPalette::WindowText), devicePixelRatioF());
        painter.drawPixmap(QPointF((width() - size) / 2.0, (height() - size) / 2.0), icon);
      }
    } else {
      // Works back from the scaled size to the piece of the source to show. A 400 by 400 picture
      // in a 200 by 100 area scales to 200 by 200, so the piece is 400 by 200, taken from (0,
      // 100), and is drawn without distortion.
      const QSizeF source = picture_.size();
      const QSizeF cover = source.scaled(area.size(), Qt::KeepAspectRatioByExpanding);
      // The middle of the picture, as much as the area holds.
      const QSizeF part(source.width() * area.width() / cover.width(),
                        source.height() * area.height() / cover.height());
      const QRectF from(QPointF((source.width() - part.width()) / 2, (source.height() - part.height()) / 2), part);
      painter.drawPixmap(area, picture_, from);
    }
    // Comes last so that it darkens picture and fallback icon alike.
    if (locked_) painter.fillRect(area, QColor(0, 0, 0, 77));  // black at 30 %
  }

 private:
  QPixmap picture_;
  bool locked_;
};

// One module: a bordered box with the picture, the name in bold below. A tap on a usable tile
// calls `onTap`; a locked tile ignores taps.
class ModuleTile : public QFrame {
 public:
  ModuleTile(const HomeModuleTile& tile, std::function<void()> onTap, QWidget* parent)
      : QFrame(parent), locked_(tile.locked()), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("moduleTile"));
    setProperty("moduleId", tile.module->id);
    setProperty("locked", locked_);
    setFrameShape(QFrame::Box);
    setFixedHeight(ModulesView::kTileHeight);
    setCursor(locked_ ? Qt::ArrowCursor : Qt::PointingHandCursor);
    auto* name = new QLabel(tile.module->name, this);
    name->setObjectName(QStringLiteral("moduleName"));
    name->setAlignment(Qt::AlignCenter);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 4);
    layout->setSpacing(4);
    layout->addWidget(new TilePicture(modulePicture(tile.module->image), locked_, this), 1);
    layout->addWidget(name);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QFrame::mouseReleaseEvent(event);
    // Qt sends the release to the pressed widget even when the pointer has left it, so the
    // position test lets a user cancel by dragging off the tile.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !locked_ && onTap_)
      onTap_();
  }

 private:
  bool locked_;
  std::function<void()> onTap_;
};

// The tiles in rows of `columns`, equally wide, a fixed height and kSpacing apart and around;
// each row starts at the leading edge (the right one for right-to-left languages).
class TileGrid : public QWidget {
 public:
  using QWidget::QWidget;

  void setTiles(const QList<QWidget*>& tiles, int columns) {
    tiles_ = tiles;
    // At least one column, since place() divides by this number.
    columns_ = qMax(1, columns);
    // Rounds up so that a part-filled row counts: 7 tiles in 3 columns make (7 + 2) / 3 = 3 rows
    // and a minimum height of 8 + 3 * 208 = 632.
    const int rows = int((tiles_.size() + columns_ - 1) / columns_);
    setMinimumHeight(ModulesView::kSpacing + rows * (ModulesView::kTileHeight + ModulesView::kSpacing));
    place();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    place();
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LayoutDirectionChange) place();
    QWidget::changeEvent(event);
  }

 private:
  void place() {
    constexpr int gap = ModulesView::kSpacing;
    // What the gaps leave is shared out in whole pixels: a width of 640 with 3 columns gives (640
    // - 32) / 3 = 202, and the 2 left over stay at the trailing edge. A grid narrower than its
    // gaps gives 0, not a negative width.
    const int tileWidth = qMax(0, (width() - gap * (columns_ + 1)) / columns_);
    for (int i = 0; i < tiles_.size(); ++i) {
      const int row = i / columns_;
      const int column = i % columns_;
      // Worked out for left-to-right, then mirrored if needed. In that 640 wide grid tile 4 is row
      // 1, column 1, at x 218 and y 216; mirrored, its x is 640 - 218 - 202 = 220.
      const QRect cell(gap + column * (tileWidth + gap), gap + row * (ModulesView::kTileHeight + gap), tileWidth,
                       ModulesView::kTileHeight);
      tiles_[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), cell));
      // Children added to a parent already on show stay hidden until shown explicitly.
      tiles_[i]->show();
    }
  }

  QList<QWidget*> tiles_;
  int columns_ = 1;
};

}  // namespace

ModulesView::ModulesView(reactive::Page* page, std::shared_ptr<HomeModulesController> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
  initAppImages();

  appBar_ = new AppBar(QString(), page, false, this);
  logout_ = new QToolButton(this);
  logout_->setObjectName(QStringLiteral("logoutButton"));
  logout_->setAutoRaise(true);
  logout_->setIconSize(QSize(24, 24));
  logout_->setIcon(IconFont::themedIcon(IconFont::logoutIcon()));
  logout_->setToolTip(QStringLiteral("Terminate a connection"));
  connect(logout_, &QToolButton::clicked, this, [this] { controller_->logout(); });
  appBar_->addAction(logout_);

  auto* progress = new QProgressBar;
  progress->setRange(0, 0);
  progress->setTextVisible(false);
  progress->setMaximumWidth(200);
  loading_ = new QWidget;
  auto* loadingLayout = new QVBoxLayout(loading_);
  loadingLayout->addWidget(progress, 0, Qt::AlignCenter);

  empty_ = new QLabel;
  empty_->setObjectName(QStringLiteral("emptyText"));
  empty_->setAlignment(Qt::AlignCenter);
  QFont emptyFont = empty_->font();
  emptyFont.setPointSize(14);
  empty_->setFont(emptyFont);

  grid_ = new TileGrid;
  grid_->setObjectName(QStringLiteral("modulesGrid"));
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(grid_);

  body_ = new QStackedWidget;
  // The order fixes the indices 0, 1 and 2 that showStatus() selects.
  body_->addWidget(loading_);
  body_->addWidget(empty_);
  body_->addWidget(scroll);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(body_, 1);

  // The view is first filled from the controller's present values; the subscriptions below then
  // repeat the matching step on later changes.
  retranslate();
  rebuildTiles();
  showStatus();
  controller_->tiles.subscribe(this, [this](const QList<HomeModuleTile>&) { rebuildTiles(); });
  controller_->status.subscribe(this, [this](const HomeModulesController::Status&) { showStatus(); });
}

ModulesView::~ModulesView() = default;

// Goes from the widest limit down, and each limit itself still belongs to the smaller count: 1200
// gives 2 columns, 1201 gives 3.
int ModulesView::columnsForWidth(int width) {
  if (width > 2000) return 5;
  if (width > 1600) return 4;
  if (width > 1200) return 3;
  if (width > 800) return 2;
  return 1;
}

QList<QWidget*> ModulesView::tileWidgets() const { return tiles_; }

void ModulesView::showStatus() {
  switch (controller_->status()) {
    case HomeModulesController::Status::loading: body_->setCurrentIndex(0); break;
    case HomeModulesController::Status::empty: body_->setCurrentIndex(1); break;
    case HomeModulesController::Status::success: body_->setCurrentIndex(2); break;
  }
}

void ModulesView::rebuildTiles() {
  // The grid still holds the deleted pointers until placeTiles() passes it the new list, so
  // nothing may lay it out in between.
  qDeleteAll(tiles_);
  tiles_.clear();
  // A weak pointer, so a tile does not keep the controller alive; a tap after the controller's end
  // does nothing. The module is copied into the callback, as the loop's reference need not outlive
  // this call.
  const std::weak_ptr<HomeModulesController> controller = controller_;
  for (const HomeModuleTile& tile : controller_->tiles()) {
    const auto module = tile.module;
    tiles_.append(new ModuleTile(
        tile,
        [controller, module] {
          if (const auto c = controller.lock()) c->navigation(module);
        },
        grid_));
  }
  placeTiles();
}

// grid_ is declared as a plain QWidget because its class is local to this file; the constructor
// makes it a TileGrid, which the cast relies on.
void ModulesView::placeTiles() { static_cast<TileGrid*>(grid_)->setTiles(tiles_, columns_); }

void ModulesView::updateColumns() {
  const int columns = columnsForWidth(window()->width());
  if (columns == columns_) return;
  columns_ = columns;
  placeTiles();
}

void ModulesView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateColumns();
}

// The view may have got its window since the last resize, so the count is checked again on
// showing.
void ModulesView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateColumns();
}

void ModulesView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void ModulesView::retranslate() {
  const AppLocalizations texts(QLocale().name());
  appBar_->setTitle(texts.veltraneModules());
  empty_->setText(texts.noModule());
}
