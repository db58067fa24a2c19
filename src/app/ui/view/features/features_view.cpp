/*
 * Builds a scrollable column of help cards from a table held here. The constructor walks the table
 * once, nests each entry's header, picture and text in a gradient card inside a painted frame, and
 * keeps pointers to the title and description labels. Those two lists are what later events work
 * on: a language change rewrites the first title, and a change of layout direction realigns the
 * descriptions. Table order matters, because the translated title goes to whichever card comes
 * first.
 */
#include "app/ui/view/features/features_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMovie>
#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/icons/icon_glyph.h"
#include "app/ui/resources/app_images.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/view/settings/gradient_card.h"
#include "l10n/app_localizations.h"

namespace {

// One row of the table. The title and image texts are plain literals that live as long as the
// program, so their pointers stay valid after the list is gone. imageAfter defaults to null, so an
// entry that leaves it out gets no picture below its text; the tooltips entry is the one that sets
// it.
struct Feature {
  const char* title;
  char32_t icon;
  const char* image;
  QStringList paragraphs;
  const char* imageAfter = nullptr;
};

constexpr char32_t kStar = 0xE838;
constexpr char32_t kHelpOutline = 0xE8FD;
constexpr char32_t kUnfoldMore = 0xE5D7;
constexpr char32_t kFingerprint = 0xE90D;
constexpr char32_t kMap = 0xE55B;
constexpr char32_t kDelete = 0xE872;

// Makes a new list at every call; the constructor drops it once the labels have taken over the
// texts. The favourites entry has to stay first, because retranslate() writes its translated title
// into the first card without checking which one that is.
QList<Feature> features() {
  return {
      {"Your Favorites",
       kStar,
       ":/images/features/favorites.gif",
       {QStringLiteral(
            "The \"Favorite Menu\" feature lets users quickly access frequently-used menu items by tapping a "
            "star icon with the menu item name. "),
        QStringLiteral("The favorite items are displayed in a dedicated \"Your Favorites\" section of the app. Tapping "
                       "the star icon again removes the item from the favorites list. This feature is designed to save "
                       "time and make it easier to find preferred menu items.")}},
      {"Tooltips",
       kHelpOutline,
       ":/images/features/tooltip1.gif",
       {QStringLiteral("The \"Tooltip\" feature is available throughout the entire app, allowing users to access "
                       "helpful tips by performing a long press on buttons or icons. When users perform a long press, "
                       "a popup box appears with concise descriptions, providing insights into the purpose and "
                       "functionality of each element."),
        QStringLiteral("This consistent availability of tooltips enhances user experience, empowering users to make "
                       "informed decisions and confidently interact with buttons and icons across the entire app.")},
       ":/images/features/tooltip3.gif"},
      {"Drill Down Reports",
       kUnfoldMore,
       ":/images/features/drill_down_report.gif",
       {QStringLiteral("The \"Drill Down Chart or Report\" feature allows users to explore detailed information by "
                       "double-tapping on a column within a column chart. When users double-tap on a specific column, "
                       "the screen navigates to another screen displaying a more granular chart or report. This "
                       "navigation follows a hierarchical structure, enabling users to progressively dive deeper into "
                       "the data."),
        QStringLiteral("For example, a monthly chart could drill down to a daily chart, and further to an hourly "
                       "chart, providing users with a more detailed view of the data. This feature empowers users to "
                       "gain deeper insights and explore specific data points of interest within the context of the "
                       "overall chart or report.it's important to note that this feature is currently available for "
                       "operator reporting only and may not be applicable to all charts or reports in the app.")}},
      {"Biometric Login",
       kFingerprint,
       ":/images/features/biometric_login.gif",
       {QStringLiteral("Our app introduces a convenient and secure way for users to access their accounts through "
                       "biometric authentication. Users can enable or disable this feature in the app's settings. "
                       "Enabling it allows users to log in without entering a password, using their device's biometric "
                       "sensors like fingerprint or facial recognition. This feature saves time and enhances account "
                       "security."),
        QStringLiteral("To set up biometric login, users enter their credentials and enable the feature in the app's "
                       "settings. The app securely stores the encrypted representation of the user's biometric data on "
                       "their device. When logging in afterward, users verify their identity through biometric "
                       "authentication. If successful, they gain instant access. Users can disable biometric login "
                       "anytime if they prefer using their password. Our app prioritizes security and convenience, "
                       "providing a seamless and user-friendly biometric authentication experience.")}},
      {"Building Map",
       kMap,
       ":/images/features/map.png",
       {QStringLiteral("Introducing Building Information Display: Our app features an interactive map interface "
                       "powered by Google Maps, allowing users to navigate and explore the locations of our buildings "
                       "across various countries and cities. With just a click on a building marker, users can "
                       "instantly access a concise and informative pop-up window, providing essential details about "
                       "the selected building. This includes information such as the building's name, features, "
                       "facilities and other key information to aid in decision-making.")}},
      {"Delete Notifications",
       kDelete,
       ":/images/features/delete_notification.gif",
       {QStringLiteral("\"Delete Notification\" feature offers users a convenient and efficient way to manage their "
                       "notifications within the app. This functionality empowers users to declutter their "
                       "notification feed by allowing them to selectively delete individual or groups of "
                       "notifications with a simple long press. The inclusion of a notification count next to the "
                       "delete icon provides transparency and control, enabling users to gauge the impact of their "
                       "actions. This feature proves particularly valuable in scenarios where users receive a high "
                       "volume of notifications")}},
  };
}

// An image asset; the ".gif" ones play.
QLabel* imageLabel(const QString& path) {
  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("featureImage"));
  label->setAlignment(Qt::AlignCenter);
  label->setProperty("asset", path);
  if (path.endsWith(QLatin1String(".gif"))) {
    // The label does not take ownership in setMovie(), so it is made the movie's parent and
    // deletes it with itself.
    auto* movie = new QMovie(path, QByteArray(), label);
    label->setMovie(movie);
    movie->start();
  } else {
    label->setPixmap(QPixmap(path));
  }
  return label;
}

// The card's frame: a 2-wide border in the inverse-surface colour around the gradient card.
class FramedCard : public QWidget {
 public:
  explicit FramedCard(GradientCard* card) {
    auto* layout = new QVBoxLayout(this);
    // The margin equals the border's width, so the card does not cover the line painted around it.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(card);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::ToolTipBase), 2));
    // The pen is centred on its path, so the rectangle is pulled in by half the pen's width. In a
    // frame 100 wide the path runs from 1 to 99 and the line fills 0 to 2 and 98 to 100. The path
    // lies 1 outside the card, hence the radius larger by 1.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), GradientCard::kRadius + 1,
                            GradientCard::kRadius + 1);
  }
};

}  // namespace

FeaturesView::FeaturesView(QWidget* parent) : QScrollArea(parent) {
  initAppImages();
  setObjectName(QStringLiteral("FeaturesView"));
  // Lets the column take the viewport's width, so the wrapped descriptions break to fit; otherwise
  // the column would keep the size of its own hint.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);

  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setSpacing(10);
  for (const Feature& feature : features()) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("featureCard"));
    auto* card = new QVBoxLayout(content);
    card->setContentsMargins(12, 12, 12, 12);

    auto* title = new QLabel(QLatin1String(feature.title));
    title->setObjectName(QStringLiteral("featureTitle"));
    title->setProperty("accent", true);
    auto* icon = new IconGlyph(feature.icon, 24, QPalette::Highlight);
    icon->setObjectName(QStringLiteral("featureIcon"));
    auto* header = new QHBoxLayout;
    // The stretch comes first and pushes title and icon to the row's trailing end: the right side,
    // or the left in a right-to-left layout.
    header->addStretch();
    header->addWidget(title);
    header->addWidget(icon);
    card->addLayout(header);

    card->addWidget(imageLabel(QLatin1String(feature.image)));
    // All paragraphs share one label, with an empty line between them; a single paragraph, as for
    // the map, gets no separator.
    auto* description = new QLabel(feature.paragraphs.join(QStringLiteral("\n\n")));
    description->setObjectName(QStringLiteral("featureDescription"));
    description->setWordWrap(true);
    card->addWidget(description);
    descriptions_.append(description);
    if (feature.imageAfter) card->addWidget(imageLabel(QLatin1String(feature.imageAfter)));

    layout->addWidget(new FramedCard(new GradientCard(content)));
    titles_.append(title);
  }
  layout->addStretch();
  // The column is handed over with its layout already in place; a scroll area does not show a
  // widget whose layout is added afterwards. From here the scroll area owns it.
  setWidget(column);
  // This call and the next work on the lists filled above, so they follow the loop. The first
  // replaces the literal English title, the second gives the texts their starting alignment.
  retranslate();
  alignDescriptions();
}

void FeaturesView::alignDescriptions() {
  // setAlignment() replaces the whole value, so the vertical part has to be given again along with
  // the leading edge.
  for (QLabel* description : descriptions_) description->setAlignment(leadingEdge(*this) | Qt::AlignTop);
}

// Reads the labels rather than the table, so the first title comes back in the language on show
// and the others in English.
QStringList FeaturesView::cardTitles() const {
  QStringList titles;
  for (const QLabel* title : titles_) titles.append(title->text());
  return titles;
}

void FeaturesView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  if (event->type() == QEvent::LayoutDirectionChange) alignDescriptions();
  QScrollArea::changeEvent(event);
}

// Takes the language from the default QLocale, so that must be switched before the LanguageChange
// event arrives. The emptiness check keeps first() off an empty list.
void FeaturesView::retranslate() {
  // Only the first title follows the language.
  if (!titles_.isEmpty()) titles_.first()->setText(AppLocalizations(QLocale().name()).yourFavorites());
}
