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

TEST(SafeHtmlImages, ThreeHundredImagesArriveEachInPlaceOfItsAltTextAndEachIsMadeAPixmapOnce) {
  standin::StandinServer server;
  server.start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  const QString logo = QString::fromStdString("https://" + server.host() + "/storage/logos/demo_logo.png");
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
  reactive::Container::instance().remove<NetworkImageLoader>(true);
}

}  // namespace
