// An alert's HTML with hundreds of images from the stand-in over HTTPS: each arrives in place of
// its alt text and is made a pixmap once, however many come after it.
#include <QMetaType>
#include <QSet>
#include <QTextBlock>
#include <QTextImageFormat>
#include <gtest/gtest.h>

#include <standin/standin_server.h>

#include "app/ui/widget/network_image_loader.h"
#include "app/ui/widget/safe_html_document.h"
#include "helpers/my_http.h"
#include "reactive/container.h"
#include "wait_until.h"

namespace {

constexpr int kHtmlImages = 300;

// The image formats laid out in `document`, in order.
QList<QTextImageFormat> imageFormatsIn(const QTextDocument& document) {
  QList<QTextImageFormat> out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        for (int i = 0; i < it.fragment().length(); ++i) out << it.fragment().charFormat().toImageFormat();
  return out;
}

class SafeHtmlImages : public testing::Test {
 protected:
  void SetUp() override {
    server_.start();
    MyHttpSettings::global().addTrustedCertificatesPem(
        QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  }
  void TearDown() override { reactive::Container::instance().remove<NetworkImageLoader>(true); }
  QString logo() const { return QString::fromStdString("https://" + server_.host() + "/storage/logos/demo_logo.png"); }

  standin::StandinServer server_;
};

TEST_F(SafeHtmlImages, ThreeHundredImagesArriveEachInPlaceOfItsAltTextAndEachIsMadeAPixmapOnce) {
  const QString logo = this->logo();
  const auto address = [&](int i) { return logo + QStringLiteral("?building=%1").arg(i); };
  QString html = QStringLiteral("<p>Usage by building</p><p>");
  for (int i = 0; i < kHtmlImages; ++i)
    html += QStringLiteral("<img src=\"%1\" alt=\"Building %2\" width=\"24\" height=\"20\"> ").arg(address(i)).arg(i);
  // The first image again, inside a link, and one without alt text.
  html += QStringLiteral(
              "</p><p><a href=\"https://example.com/b0\"><img src=\"%1\" alt=\"Again\"></a> "
              "<img src=\"%2\"> after</p>")
              .arg(address(0), address(kHtmlImages));

  SafeHtmlDocument document;
  QSet<QString> shown;
  QObject::connect(&document, &SafeHtmlDocument::imageShown, [&](const QString& url) { shown.insert(url); });
  document.setServerHtml(html);
  EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("Building 299")));
  EXPECT_TRUE(imageFormatsIn(document).isEmpty());

  ASSERT_TRUE(waitUntil([&] { return shown.size() == kHtmlImages + 1; }, 100'000)) << shown.size();
  const QList<QTextImageFormat> images = imageFormatsIn(document);
  ASSERT_EQ(images.size(), kHtmlImages + 2);
  EXPECT_EQ(document.imagesAdded(), kHtmlImages + 1) << "each address is made a pixmap once";
  for (const QTextImageFormat& image : images) {
    // Held as a pixmap: the layout and the painter take it as it is, converting nothing.
    EXPECT_EQ(document.resource(QTextDocument::ImageResource, QUrl(image.name())).metaType(),
              QMetaType::fromType<QPixmap>());
  }
  EXPECT_EQ(images.first().width(), 24);
  EXPECT_EQ(images.first().height(), 20);
  EXPECT_EQ(images[kHtmlImages].name(), images.first().name()) << "the same address shows the same image";
  EXPECT_EQ(images[kHtmlImages].anchorHref(), "https://example.com/b0") << "an image in a link stays in it";
  EXPECT_TRUE(images[kHtmlImages + 1].anchorHref().isEmpty());
  // The text around stays; no alt text is left where its image arrived.
  const QString text = document.toPlainText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Usage by building")));
  EXPECT_TRUE(text.endsWith(QStringLiteral(" after")));
  EXPECT_FALSE(text.contains(QStringLiteral("Building")));
  EXPECT_FALSE(text.contains(QStringLiteral("Again")));
  EXPECT_FALSE(text.contains(QChar(0x200B)));
}

// A picture that arrives after the text is laid out (not from the cache) takes the place of its
// whole alt text, whatever its shape, and of nothing beside it.
TEST_F(SafeHtmlImages, AnArrivingPictureTakesThePlaceOfItsWholeAltText) {
  const QChar picture(QChar::ObjectReplacementCharacter);
  const struct {
    const char* name;
    const char* html;  // %1 is the picture's address
    QString shown;     // the text once the picture arrived
  } cases[] = {
      {"one word", "<p>expected <img alt=\"home\" src=\"%1\"> broken-alt</p>",
       QStringLiteral("expected %1 broken-alt").arg(picture)},
      {"one letter", "<p>a<img alt=\"h\" src=\"%1\">b</p>", QStringLiteral("a%1b").arg(picture)},
      {"many words", "<p>x <img alt=\" the  home page \" src=\"%1\"> y</p>", QStringLiteral("x %1 y").arg(picture)},
      {"in a link", "<p><a href=\"https://example.com/h\">see <img alt=\"two words\" src=\"%1\"> now</a></p>",
       QStringLiteral("see %1 now").arg(picture)},
      {"in a font", "<p><font color=\"red\"><b><img alt=\"bold home\" src=\"%1\"></b></font>after</p>",
       QStringLiteral("%1after").arg(picture)},
      {"ending in an entity", "<p><img alt=\"Tom &amp; Jerry &gt;\" src=\"%1\">.</p>",
       QStringLiteral("%1.").arg(picture)},
      {"ending beyond the first plane", "<p><img alt=\"home \xF0\x9F\x8F\xA0\" src=\"%1\">.</p>",
       QStringLiteral("%1.").arg(picture)},
      {"right to left",
       "<p dir=\"rtl\">\xD9\x82\xD8\xA8\xD9\x84 <img alt=\"\xD8\xA7\xD9\x84\xD8\xB5\xD9\x81\xD8\xAD\xD8\xA9 "
       "\xD8\xA7\xD9\x84\xD8\xB1\xD8\xA6\xD9\x8A\xD8\xB3\xD9\x8A\xD8\xA9\" src=\"%1\"> \xD8\xA8\xD8\xB9\xD8\xAF</p>",
       QString::fromUtf8("\xD9\x82\xD8\xA8\xD9\x84 %1 \xD8\xA8\xD8\xB9\xD8\xAF").arg(picture)},
      {"empty", "<p>before <img alt=\"\" src=\"%1\"> after</p>", QStringLiteral("before %1 after").arg(picture)},
      {"two in a row", "<p><img alt=\"one\" src=\"%1\"><img alt=\"two\" src=\"%1&amp;b\">!</p>",
       QStringLiteral("%1%1!").arg(picture)},
  };
  int next = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new address each: fetched from the server, never found in the cache.
    const QString address = logo() + QStringLiteral("?alt=%1").arg(next++);
    SafeHtmlDocument document;
    int shown = 0;
    QObject::connect(&document, &SafeHtmlDocument::imageShown, [&] { ++shown; });
    document.setServerHtml(QString::fromUtf8(c.html).arg(address));
    ASSERT_FALSE(document.toPlainText().contains(picture)) << "laid out before the picture came";
    const int expected = int(c.shown.count(picture));
    ASSERT_TRUE(waitUntil([&] { return shown == expected; }, 30'000));
    EXPECT_EQ(document.toPlainText(), c.shown);
    for (const QTextImageFormat& image : imageFormatsIn(document))
      EXPECT_EQ(image.anchorHref(), std::string_view(c.name) == "in a link" ? "https://example.com/h" : "");
  }
}

// Two pictures side by side keep their own places whichever of them comes first: the one that
// waits is held by the server until the other is shown.
TEST_F(SafeHtmlImages, PicturesSideBySideKeepTheirPlacesWhicheverArrivesFirst) {
  const QChar picture(QChar::ObjectReplacementCharacter);
  const std::string otherPath = "/storage/logos/demo_company_logo.png";
  const QString other = QString::fromStdString("https://" + server_.host() + otherPath);
  int next = 0;
  for (const bool firstWaits : {true, false}) {
    SCOPED_TRACE(firstWaits ? "the second comes first" : "the first comes first");
    standin::Fault held;
    held.hold = "picture";
    server_.setFaultFromRoot("GET", firstWaits ? "/storage/logos/demo_logo.png" : otherPath, held);
    // New addresses each round: fetched from the server, never found in the cache.
    const QString first = logo() + QStringLiteral("?side=%1").arg(next++);
    const QString second = other + QStringLiteral("?side=%1").arg(next++);
    SafeHtmlDocument document;
    int shown = 0;
    QObject::connect(&document, &SafeHtmlDocument::imageShown, [&] { ++shown; });
    document.setServerHtml(
        QStringLiteral("<p><img alt=\"one\" src=\"%1\"><img alt=\"two\" src=\"%2\">!</p>").arg(first, second));
    ASSERT_TRUE(waitUntil([&] { return shown == 1; }, 30'000));
    EXPECT_EQ(document.toPlainText(),
              firstWaits ? QStringLiteral("one%1!").arg(picture) : QStringLiteral("%1two!").arg(picture));
    server_.release("picture");
    ASSERT_TRUE(waitUntil([&] { return shown == 2; }, 30'000));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("%1%1!").arg(picture));
    server_.clearFaults();
  }
}

}  // namespace
