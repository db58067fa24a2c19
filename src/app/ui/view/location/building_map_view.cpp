/*
 * Shows a map of buildings with a search bar, a map type button and level buttons floating over
 * it, and turns clicks and typing into calls on the controller. State flows back through the
 * subscriptions made in bindController: loading and errors choose the visible page, markers and
 * map type go to the map, and the search text goes to the field. The map is created only once the
 * controller reports that loading is done, so handlers check for it first. The overlays belong to
 * no layout; placeOverlays sets their geometry by hand when the page changes or the view is
 * resized.
 */
#include "app/ui/view/location/building_map_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "app/controller/location/building_map_controller.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/view/location/building_info_dialog.h"
#include "app/ui/widget/app_bar.h"
#include "platform/desktop_map_view.h"
#include "platform/map_controller.h"
#include "platform/platform.h"

namespace {

constexpr char32_t kMapMenuIcon = 0xE5D2;
constexpr char32_t kMapSearchIcon = 0xE8B6;
constexpr char32_t kMapClearIcon = 0xE14C;
constexpr char32_t kMapLayersIcon = 0xE53B;
constexpr char32_t kMapBusinessIcon = 0xE0AF;
constexpr char32_t kMapCityIcon = 0xE7F1;
constexpr char32_t kMapGlobeIcon = 0xE80B;
// Limits both the names suggestionsFor returns and the rows the popup shows without scrolling, so
// the list fits whole.
constexpr int kMaxSuggestions = 5;

// The loading globe, turned by `angle` degrees.
class MapLoadingGlobe : public QWidget {
 public:
  using QWidget::QWidget;
  // Written by the turning animation in buildLoadingStack, which then asks for a repaint.
  qreal angle = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap globe =
        IconFont::pixmap(kMapGlobeIcon, 150, palette().color(QPalette::Highlight), devicePixelRatioF());
    // The origin moves to the widget's centre before the rotation, and the 150-wide picture is
    // drawn from -75, half its size, so the globe turns about its own middle.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angle);
    painter.drawPixmap(QPointF(-75, -75), globe);
  }
};

// White text and icons drawn inside a dark outline: on the buttons' translucent colours they
// read over every map type, the pale terrain and the dark satellite alike.
class OutlinedLabel : public QLabel {
 public:
  OutlinedLabel() {
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("background: transparent;"));
    // The labels lie on top of push buttons; letting mouse events through means a click on an icon
    // or text still reaches the button below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  // Draws either the pixmap or the text, whichever the label holds, each time with the dark
  // outline first and the light shape over it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline(0, 0, 0, 190);
    if (const QPixmap glyph = pixmap(); !glyph.isNull()) {
      const QSizeF size = glyph.deviceIndependentSize();
      const QPointF at((width() - size.width()) / 2, (height() - size.height()) / 2);
      // The shade is a copy of the glyph, so tinting it leaves the glyph itself white.
      QPixmap shade = glyph;
      {
        // SourceIn keeps the glyph's transparency and replaces its colour, which gives a dark
        // silhouette. The enclosing block ends this painter before shade is drawn onto the widget.
        QPainter tint(&shade);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shade.rect(), outline);
      }
      // Eight shifted copies of the silhouette, up to 1.5 pixels out on each side, together form
      // the outline round the icon.
      for (const QPointF step : {QPointF(-1.5, 0), QPointF(1.5, 0), QPointF(0, -1.5), QPointF(0, 1.5), QPointF(-1, -1),
                                 QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1)})
        painter.drawPixmap(at + step, shade);
      painter.drawPixmap(at, glyph);
      return;
    }
    const QFontMetricsF metrics(font());
    QPainterPath path;
    // addText wants the baseline, not the top edge. In a label 20 high with a font height of 16
    // and an ascent of 12, the baseline lies at (20 - 16) / 2 + 12 = 14.
    path.addText((width() - metrics.horizontalAdvance(text())) / 2,
                 (height() - metrics.height()) / 2 + metrics.ascent(), font(), text());
    // A pen 3 wide reaches 1.5 pixels to either side of the letter's edge. The white fill comes
    // second and covers the inner half, leaving an outline as wide as the one round the icons.
    painter.strokePath(path, QPen(outline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, Qt::white);
  }
};

QLabel* mapLabel(const QString& text, int pointSize, bool bold = false) {
  auto* label = new OutlinedLabel;
  label->setText(text);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

QLabel* mapIconLabel(char32_t codePoint, int size) {
  auto* label = new OutlinedLabel;
  label->setPixmap(IconFont::pixmap(codePoint, size, Qt::white));
  return label;
}

// Gives the colour as style sheet text with 60 per cent opacity. QColor(0xFFEB3B) becomes
// rgba(255,235,59,153), the last number being the alpha on a scale of 0 to 255.
QString translucent(QColor colour) {
  colour.setAlphaF(0.6);
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

// A round level button: icon and count, the caption under them; `count` receives the count label.
QPushButton* levelButton(const char* name, QColor colour, char32_t icon, const QString& caption, QLabel** count) {
  auto* button = new QPushButton;
  button->setObjectName(QLatin1String(name));
  button->setFixedSize(76, 76);
  button->setCursor(Qt::PointingHandCursor);
  // The radius of 38 is half the fixed size of 76 and makes the button a circle; the two numbers
  // have to change together.
  button->setStyleSheet(
      QStringLiteral("QPushButton { border: none; border-radius: 38px; background: %1; }").arg(translucent(colour)));
  auto* layout = new QVBoxLayout(button);
  layout->setContentsMargins(2, 8, 2, 8);
  layout->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(3);
  row->addStretch();
  row->addWidget(mapIconLabel(icon, 18));
  *count = mapLabel(QStringLiteral("0"), 12, true);
  row->addWidget(*count);
  row->addStretch();
  layout->addLayout(row);
  layout->addWidget(mapLabel(caption, 8));
  return button;
}

QToolButton* searchBarButton(const char* name, char32_t icon, const QColor& colour) {
  auto* button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setIcon(IconFont::icon(icon, colour));
  button->setIconSize(QSize(22, 22));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

BuildingMapView::BuildingMapView(reactive::Page* page, std::shared_ptr<BuildingMapController> controller,
                                 MapViewFactory makeMapView, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      makeMapView_(std::move(makeMapView)),
      body_(new QWidget),
      stack_(new QStackedWidget(body_)),
      globe_(new MapLoadingGlobe),
      turn_(new QVariantAnimation(this)),
      error_(new QLabel),
      mapHolder_(new QWidget),
      searchBar_(new QWidget(body_)),
      search_(new QLineEdit),
      clear_(nullptr),
      completer_(nullptr),
      suggestions_(new QStringListModel(this)),
      clearFade_(new QVariantAnimation(this)),
      layers_(new QPushButton(body_)),
      levels_(new QWidget(body_)) {
  setObjectName(QStringLiteral("buildingMapView"));
  // Without a factory from the caller, the desktop map is used. The factory is called later, by
  // buildMap, not here.
  if (!makeMapView_) makeMapView_ = [] { return new platform::DesktopMapView; };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The app bar holds the side drawer; phones show no bar, and in landscape no drawer either.
  const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
  appBar_ = new AppBar(QString(), page, !(platform::isPhone() && screen.width() > screen.height()));
  // The bar is built even on a phone and just hidden, because openDrawer goes through it.
  appBar_->setVisible(!platform::isPhone());
  layout->addWidget(appBar_);
  layout->addWidget(body_, 1);

  // The order matters at the end: bindController and showBody come after the build steps, because
  // refreshButtons writes to the count and type labels those steps create.
  buildLoadingStack();
  buildSearchBar();
  buildLayersButton();
  buildLevelButtons();
  bindController();
  showBody();
}

// The turning globe while the buildings load, the error, and the map's holder, one at a time.
void BuildingMapView::buildLoadingStack() {
  globe_->setObjectName(QStringLiteral("mapLoadingGlobe"));
  // One turn from 0 to 360 degrees each second, repeated until stopped. Both ends draw the same
  // picture, so the repeat shows no jump.
  turn_->setStartValue(0.0);
  turn_->setEndValue(360.0);
  turn_->setDuration(1000);
  turn_->setLoopCount(-1);
  connect(turn_, &QVariantAnimation::valueChanged, globe_, [this](const QVariant& angle) {
    // The cast relies on the constructor creating globe_ as a MapLoadingGlobe.
    static_cast<MapLoadingGlobe*>(globe_)->angle = angle.toReal();
    globe_->update();
  });
  error_->setObjectName(QStringLiteral("mapLoadError"));
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  // The layout installs itself on mapHolder_ and is owned by it; buildMap later adds the map
  // there.
  new QVBoxLayout(mapHolder_);
  mapHolder_->layout()->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(globe_);
  stack_->addWidget(error_);
  stack_->addWidget(mapHolder_);
}

// Besides laying out the bar, this connects the typing, choosing, searching and clearing paths.
// They all write to controller_->searchText or ask the controller to search, and the subscription
// in bindController brings the field and the clear button into line.
void BuildingMapView::buildSearchBar() {
  // The search bar: the drawer's menu button, then a card with the field and its two buttons.
  searchBar_->setObjectName(QStringLiteral("mapSearchBar"));
  auto* barRow = new QHBoxLayout(searchBar_);
  barRow->setContentsMargins(0, 0, 0, 0);
  auto* menu = searchBarButton("mapMenuButton", kMapMenuIcon, Qt::white);
  menu->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,90); border-radius: 18px; }"));
  menu->setFixedSize(40, 40);
  connect(menu, &QToolButton::clicked, this, &BuildingMapView::openDrawer);
  barRow->addWidget(menu);
  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("mapSearchCard"));
  card->setStyleSheet(
      QStringLiteral("#mapSearchCard { background: rgba(255,255,255,179); border-radius: 20px; }"
                     " QLineEdit { background: transparent; border: none; color: #202020; }"));
  auto* cardRow = new QHBoxLayout(card);
  cardRow->setContentsMargins(16, 4, 8, 4);
  search_->setObjectName(QStringLiteral("mapSearchField"));
  search_->setPlaceholderText(QStringLiteral("Search Buildings"));
  keepToLeadingEdge(*search_);
  QPalette fieldPalette = search_->palette();
  fieldPalette.setColor(QPalette::PlaceholderText, QColor(0x606060));
  fieldPalette.setColor(QPalette::Text, QColor(0x202020));
  search_->setPalette(fieldPalette);
  QFont fieldFont = search_->font();
  fieldFont.setPointSize(12);
  search_->setFont(fieldFont);
  cardRow->addWidget(search_, 1);
  clear_ = searchBarButton("mapClearButton", kMapClearIcon, QColor(0x404040));
  // The effect is owned by clear_ once set on it. The animation's lambdas below keep a pointer to
  // it, so it must not be replaced by another effect.
  auto* clearOpacity = new QGraphicsOpacityEffect(clear_);
  clearOpacity->setOpacity(0);
  clear_->setGraphicsEffect(clearOpacity);
  clear_->setVisible(false);
  cardRow->addWidget(clear_);
  auto* searchButton = searchBarButton("mapSearchButton", kMapSearchIcon, QColor(0x404040));
  cardRow->addWidget(searchButton);
  barRow->addWidget(card, 1);

  completer_ = new QCompleter(suggestions_, this);
  // The model already holds just the matching names from suggestionsFor. The completer's usual
  // prefix filter would drop names that contain the typed text further in.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setMaxVisibleItems(kMaxSuggestions);
  // Attached with setWidget and not through the line edit's setCompleter, so opening the popup and
  // taking over the chosen name are done by hand below.
  completer_->setWidget(search_);
  completer_->popup()->setStyleSheet(QStringLiteral("QListView::item { padding: 6px 10px; }"));
  // Seen before the completer's own filter, which would take a press outside the list only to close it.
  completer_->popup()->installEventFilter(this);
  // textEdited reports typing by the user, not setText, so a text set from the controller doesn't
  // open the list.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    controller_->searchText = text;
    const QStringList shown = text.isEmpty() ? QStringList() : suggestionsFor(text);
    suggestions_->setStringList(shown);
    // No match, or an emptied field, closes a list left open by the previous letter.
    if (shown.isEmpty()) completer_->popup()->hide();
    else completer_->complete();
  });
  connect(completer_, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& name) {
    // The field gets the name before the controller does, so the searchText subscription finds
    // both equal and doesn't set the text again.
    search_->setText(name);
    search_->clearFocus();
    controller_->searchText = name;
    controller_->performAutoSelection();
  });
  connect(search_, &QLineEdit::returnPressed, this, [this] {
    // While the list is open, Enter belongs to the choice in the list; searching here as well
    // would act twice on one key.
    if (completer_->popup()->isVisible()) return;
    controller_->performSearch();
  });
  connect(searchButton, &QToolButton::clicked, this, [this] { controller_->performSearch(); });
  // Only the controller's text is cleared here; its subscription then empties the field and fades
  // the button out.
  connect(clear_, &QToolButton::clicked, this, [this] { controller_->searchText = QString(); });
  clearFade_->setDuration(200);
  connect(clearFade_, &QVariantAnimation::valueChanged, this,
          [clearOpacity](const QVariant& value) { clearOpacity->setOpacity(value.toReal()); });
  connect(clearFade_, &QVariantAnimation::finished, this, [this, clearOpacity] {
    // Reached at the end of a fade in either direction. After a fade-out the opacity is 0 and the
    // button is taken out of the row; after a fade-in it is 1 and the button stays.
    if (clearOpacity->opacity() == 0) clear_->setVisible(false);
  });
}

void BuildingMapView::buildLayersButton() {
  // The map type button.
  layers_->setObjectName(QStringLiteral("mapLayersButton"));
  layers_->setCursor(Qt::PointingHandCursor);
  // The height is fixed here, while the width depends on the map type's name and is set in
  // refreshButtons.
  layers_->setFixedHeight(52);
  auto* layersRow = new QHBoxLayout(layers_);
  layersRow->setContentsMargins(14, 4, 18, 4);
  layersRow->addWidget(mapIconLabel(kMapLayersIcon, 22));
  auto* layersText = new QVBoxLayout;
  layersText->setSpacing(0);
  layersText->addWidget(mapLabel(QStringLiteral("Layers"), 12));
  layersType_ = mapLabel(QString(), 8);
  layersType_->setObjectName(QStringLiteral("mapTypeName"));
  layersText->addWidget(layersType_);
  layersRow->addLayout(layersText);
  // The label isn't changed here; the new name arrives through the mapType subscription.
  connect(layers_, &QPushButton::clicked, this, [this] { controller_->onMapTypeButtonPressed(); });
}

void BuildingMapView::buildLevelButtons() {
  // The level buttons, top to bottom: buildings, cities, countries.
  levels_->setObjectName(QStringLiteral("mapLevelButtons"));
  auto* column = new QVBoxLayout(levels_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // The count label inside each button is handed back through the last argument and kept in a
  // member for refreshButtons.
  auto* buildingsButton = levelButton("mapBuildingsButton", QColor(0xFFEB3B), kMapBusinessIcon,
                                      QStringLiteral("Buildings"), &buildingsCount_);
  auto* citiesButton =
      levelButton("mapCitiesButton", QColor(0x4CAF50), kMapCityIcon, QStringLiteral("Cities"), &citiesCount_);
  auto* countriesButton =
      levelButton("mapCountriesButton", QColor(0xF44336), kMapGlobeIcon, QStringLiteral("Countries"), &countriesCount_);
  column->addWidget(buildingsButton);
  column->addWidget(citiesButton);
  column->addWidget(countriesButton);
  connect(buildingsButton, &QPushButton::clicked, this, [this] { controller_->showAllBuildings(); });
  connect(citiesButton, &QPushButton::clicked, this, [this] { controller_->showAllCities(); });
  connect(countriesButton, &QPushButton::clicked, this, [this] { controller_->showAllCountries(); });
}

// The map, the search field and the buttons follow the controller.
void BuildingMapView::bindController() {
  // Loading and error changes both lead to showBody, which reads the controller's current state
  // and ignores the value passed in, so it doesn't matter which of the two arrives first.
  controller_->isLoaded.subscribe(this, [this](bool) { showBody(); });
  controller_->loadError.subscribe(this, [this](const QString&) { showBody(); });
  controller_->markers.subscribe(this, [this](const QList<platform::Marker>& markers) {
    // Changes that come before the map exists aren't lost, because buildMap reads the current
    // markers and map type itself.
    if (map_) map_->setMarkers(markers);
  });
  controller_->mapType.subscribe(this, [this](platform::MapType type) {
    if (map_) map_->setMapType(type);
    refreshButtons();
  });
  controller_->searchText.subscribe(this, [this](const QString& text) {
    // While the user types, the field already holds this text. Setting it again would move the
    // cursor to the end in the middle of an edit.
    if (search_->text() != text) search_->setText(text);
    fadeClearButton(!text.isEmpty());
  });
  connect(controller_.get(), &BuildingMapController::suggestionsRequested, this, &BuildingMapView::openSuggestions);
  connect(controller_.get(), &BuildingMapController::buildingDialogRequested, this,
          &BuildingMapView::openBuildingDialog);
}

BuildingMapView::~BuildingMapView() = default;

// Finds the typed text anywhere in a name, whatever its case. Two buildings of the same name both
// appear.
QStringList BuildingMapView::suggestionsFor(const QString& typed) const {
  QStringList names;
  for (const Building& b : controller_->buildings)
    if (b.buildingName.contains(typed, Qt::CaseInsensitive)) names.append(b.buildingName);
  // Sorting comes before the cut, so out of eight matches the five shown are the first five in
  // order, not the first five in the controller's list.
  std::sort(names.begin(), names.end());
  if (names.size() > kMaxSuggestions) names.resize(kMaxSuggestions);
  return names;
}

// Chooses one of three pages: the map once loaded, else the error if there is a text for it, else
// the turning globe. A finished load wins over an error text that is still set. The animation runs
// only while the globe is the current page.
void BuildingMapView::showBody() {
  const bool loaded = controller_->isLoaded();
  if (loaded) {
    // The map goes into its holder before the holder becomes the visible page.
    buildMap();
    stack_->setCurrentWidget(mapHolder_);
    turn_->stop();
  } else if (!controller_->loadError().isEmpty()) {
    error_->setText(controller_->loadError());
    stack_->setCurrentWidget(error_);
    turn_->stop();
  } else {
    stack_->setCurrentWidget(globe_);
    turn_->start();
  }
  // The search bar waits for loaded data; the layers and level buttons aren't hidden here.
  searchBar_->setVisible(loaded);
  refreshButtons();
  placeOverlays();
}

void BuildingMapView::buildMap() {
  // showBody may run many times while loaded, but the map is created once and then kept with its
  // camera and markers.
  if (map_) return;
  map_ = makeMapView_();
  map_->setObjectName(QStringLiteral("buildingMap"));
  // The first country at zoom 5; without one, the whole world.
  platform::CameraPosition camera{{0, 0}, 1, 0, 0};
  // The list may be empty even after loading, and front() on an empty list is not allowed.
  if (!controller_->countries.isEmpty()) {
    const Country& first = controller_->countries.front();
    camera = {{first.latitude.toDouble(), first.longitude.toDouble()}, 5, 0, 0};
  }
  map_->setInitialCamera(camera);
  map_->setMapType(controller_->mapType());
  map_->setMarkers(controller_->markers());
  // Connected before the map joins the layout, so a created signal sent from then on reaches the
  // controller.
  connect(map_, &platform::MapView::created, this,
          [this](platform::MapController* mapController) { controller_->mapCreated(mapController); });
  mapHolder_->layout()->addWidget(map_);
}

// The counts are read from plain lists when this runs, on a page change, a map type change or a
// palette change. A list that changes without one of these leaves the old number on its button.
void BuildingMapView::refreshButtons() {
  buildingsCount_->setText(QString::number(controller_->buildings.size()));
  citiesCount_->setText(QString::number(controller_->cities.size()));
  countriesCount_->setText(QString::number(controller_->countries.size()));
  layersType_->setText(controller_->getMapTypeName());
  layers_->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 16px; background: %1; }")
                             .arg(translucent(palette().color(QPalette::Highlight))));
  // A longer or shorter type name changes the width the row needs. The button is placed by its
  // left edge, so it needn't be moved afterwards.
  layers_->setFixedWidth(layers_->layout()->sizeHint().width());
}

// Places everything relative to body_. In a body of 800 by 600 the search bar starts at 18, 18 and
// is 764 wide, and the layers button, 52 high, has its top at 600 - 52 - 20 = 528.
void BuildingMapView::placeOverlays() {
  stack_->setGeometry(body_->rect());
  const int w = body_->width(), h = body_->height();
  const int barHeight = 48;
  // The lower bound of 0 keeps a body narrower than 36 from giving a negative width.
  searchBar_->setGeometry(18, 18, std::max(0, w - 36), barHeight);
  // Tells the map how much of its top lies under the search bar. A QRect's bottom is its last row,
  // here 18 + 48 - 1 = 65, so 1 is added to get the covered height of 66.
  if (map_) map_->setCoveredTop(map_->mapFrom(body_, searchBar_->geometry().bottomLeft()).y() + 1);
  layers_->move(25, h - layers_->height() - 20);
  // Brings the column to its real size first, because the positions below are worked out from its
  // width and height.
  levels_->adjustSize();
  // On a phone the column stands on the left above the layers button. The 75 covers that button's
  // 52, its margin of 20 and a gap of 3.
  if (platform::isPhone()) levels_->move(25, h - 75 - levels_->height());
  else levels_->move(w - levels_->width() - 25, h - levels_->height() - 20);
  // Raised after placing, so the map's page can't cover the controls.
  searchBar_->raise();
  layers_->raise();
  levels_->raise();
}

bool BuildingMapView::eventFilter(QObject* watched, QEvent* event) {
  // A press on a button of the search bar while the suggestions are open closes them and presses
  // the button too: one click on the magnifier searches, as Enter does.
  if (event->type() != QEvent::MouseButtonPress || !completer_ || watched != completer_->popup())
    return QWidget::eventFilter(watched, event);
  const auto* press = static_cast<QMouseEvent*>(event);
  QWidget* popup = completer_->popup();
  const QPoint global = press->globalPosition().toPoint();
  // The popup is a window of its own, so the press is compared in global coordinates. A press
  // inside the list, or with another mouse button, is passed on unhandled and the completer deals
  // with it.
  if (popup->rect().contains(popup->mapFromGlobal(global)) || press->button() != Qt::LeftButton) return false;
  // childAt gives the innermost visible child, or null outside the bar. A press on the text field
  // or the card is therefore no button and goes on to the completer.
  QWidget* under = searchBar_->childAt(searchBar_->mapFromGlobal(global));
  auto* button = qobject_cast<QAbstractButton*>(under);
  if (!button || !button->isEnabled()) return false;
  // Hidden before the click, so the button's action runs with the list already closed.
  popup->hide();
  button->click();
  // The press ends here; passing it on would let the completer handle the same press too.
  return true;
}

void BuildingMapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout manages the overlays, so they have to be placed again for the new size.
  placeOverlays();
}

void BuildingMapView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Later, not inside the change: a palette change can come from within the application's
  // style sheet update, which must not meet a new widget style sheet half way.
  if (event->type() == QEvent::PaletteChange)
    QMetaObject::invokeMethod(this, &BuildingMapView::refreshButtons, Qt::QueuedConnection);
}

// Starts from the present opacity, so a change of mind half way turns round without a jump:
// cleared at 0.4 on the way in, the button fades from 0.4 to 0.
void BuildingMapView::fadeClearButton(bool visible) {
  const qreal target = visible ? 1.0 : 0.0;
  auto* effect = static_cast<QGraphicsOpacityEffect*>(clear_->graphicsEffect());
  // Must be visible before fading in. On the way out it stays visible until the animation's
  // finished handler hides it.
  if (visible) clear_->setVisible(true);
  // Nothing to animate, as with the second typed letter, when the button is already fully shown.
  if (effect->opacity() == target && clearFade_->state() != QAbstractAnimation::Running) {
    if (!visible) clear_->setVisible(false);
    return;
  }
  clearFade_->stop();
  clearFade_->setStartValue(effect->opacity());
  clearFade_->setEndValue(target);
  clearFade_->start();
}

// Lets the user pick one of several matching buildings. The dialog is opened without blocking, so
// the click handler keeps its own copy of matches.
void BuildingMapView::openSuggestions(const QList<Building>& matches) {
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("buildingSuggestionsDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Select a Building"));
  auto* layout = new QVBoxLayout(dialog);
  auto* title = new QLabel(QStringLiteral("Select a Building"));
  QFont titleFont = title->font();
  titleFont.setPointSize(15);
  title->setFont(titleFont);
  // Over the list's side in either direction, though the title is Latin.
  keepToLeadingEdge(*title);
  layout->addWidget(title);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("buildingSuggestions"));
  list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 8px; }"));
  for (const Building& b : matches) list->addItem(b.buildingName);
  layout->addWidget(list);
  connect(list, &QListWidget::itemClicked, dialog, [this, dialog, list, matches](QListWidgetItem* item) {
    // Items were added in the order of matches and the list isn't sorted, so the row number is
    // also the index of the building. Names alone wouldn't do, since two buildings can share one.
    const int row = list->row(item);
    if (row >= 0 && row < matches.size()) controller_->chooseSuggestion(matches.at(row));
    dialog->accept();
  });
  // At most 480 by 420, and 40 less than the view when that is smaller: a view 400 wide gives a
  // dialog 360 wide.
  dialog->resize(std::min(width() - 40, 480), std::min(height() - 40, 420));
  // Over the map's centre: a window manager (or none) would place it by the whole window.
  dialog->move(body_->mapToGlobal(body_->rect().center()) - QPoint(dialog->width() / 2, dialog->height() / 2));
  dialog->open();
}

void BuildingMapView::openBuildingDialog(const Building& building) {
  auto* dialog = new BuildingInfoDialog(building, this);
  dialog->open();
}

void BuildingMapView::openDrawer() {
  if (appBar_) appBar_->openDrawer();
}
