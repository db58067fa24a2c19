// Images inside HTML charts, served by the stand-in over HTTPS.
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <standin/standin_server.h>

#include "app/ui/widget/html_chart_view.h"
#include "chart_fixtures.h"
#include "grab_path.h"
#include "helpers/my_http.h"
#include "reactive/container.h"
#include "task_outcome.h"

namespace {

// The caller owns the widget: the raw pointer from buildChart goes straight into the unique_ptr.
// The chart gets its own copy of the model, so the caller's may be changed or dropped afterwards.
std::unique_ptr<QWidget> buildHtml(const DemoUsageModel& model) {
  ChartKey key;
  return std::unique_ptr<QWidget>(buildChart(chart::TooltipBehavior(), std::make_shared<DemoUsageModel>(model), {},
                                             ChartContext::make("en", false), key, false));
}

// The images the content shows, by size.
QList<QSize> shownImages(const HtmlChartView& view) {
  QList<QSize> sizes;
  const QTextDocument* document = view.findChild<QTextEdit*>()->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (const QTextFragment fragment = it.fragment(); fragment.charFormat().isImageFormat()) {
        // The image is looked up in the document by the name in the fragment's format. A fragment
        // whose resource gives no image is still counted, as a size of 0 x 0, so a caller must
        // check the size as well as the count.
        const QVariant image =
            document->resource(QTextDocument::ImageResource, QUrl(fragment.charFormat().toImageFormat().name()));
        sizes.append(image.value<QImage>().size());
      }
  return sizes;
}

TEST(HtmlChartView, HttpsImagesLoadThroughTheImageLoaderAndOthersKeepTheirAltText) {
  standin::StandinServer server;
  server.start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  // Anything that would go out over plain http arrives here.
  QTcpServer plain;
  // No port is given, so the system picks a free one; serverPort() puts it into the third address
  // below.
  ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
  QTemporaryDir dir;
  QImage local(4, 4, QImage::Format_RGB32);
  local.fill(Qt::red);
  ASSERT_TRUE(local.save(dir.filePath("local.png")));

  const QString logo = QString::fromStdString("https://" + server.host() + "/storage/logos/demo_logo.png");
  DemoUsageModel m = readPayload(R"({"y_label": "", "basic_widget_id": 7, "basic_widget_group_id": 1, "title": "T"})");
  // The two-string arg() fills %1 and %2 in one pass, which leaves %3 for the port.
  m.htmlGroup1 = QStringLiteral(
                     "<p><img src=\"%1\" alt=\"Company logo\"></p>"
                     "<p><img src=\"%2\" alt=\"Local file\"></p>"
                     "<p><img src=\"http://127.0.0.1:%3/plain.png\" alt=\"Plain address\"></p>")
                     .arg(logo, QUrl::fromLocalFile(dir.filePath("local.png")).toString())
                     .arg(plain.serverPort());
  const auto w = buildHtml(m);
  auto* view = qobject_cast<HtmlChartView*>(w.get());
  // While it loads, the alt text stands in its place.
  EXPECT_TRUE(view->contentText().contains("Company logo"));
  EXPECT_TRUE(shownImages(*view).isEmpty());

  // The reply needs a running event loop, so the check is repeated for up to 10000 ms.
  ASSERT_TRUE(waitUntil([&] { return !shownImages(*view).isEmpty(); }, 10000));
  EXPECT_EQ(shownImages(*view).size(), 1);
  EXPECT_FALSE(shownImages(*view).first().isEmpty());
  const QString text = view->contentText();
  EXPECT_FALSE(text.contains("Company logo"));
  EXPECT_TRUE(text.contains("Local file"));
  EXPECT_TRUE(text.contains("Plain address"));
  EXPECT_EQ(server.requestsTo("/storage/logos/demo_logo.png").size(), 1u);
  // The socket gets 200 ms more for a late connection; false means that the time ran out without
  // one.
  EXPECT_FALSE(plain.waitForNewConnection(200)) << "nothing goes out in the clear";
  w->resize(400, 400);
  w->grab().save(grabPath(QStringLiteral("html_chart_image")));

  // The same image again comes from the cache: no second request.
  const auto again = buildHtml(m);
  // There is no wait after the build here: a cached image has to be in the document as soon as the
  // view exists.
  EXPECT_EQ(shownImages(*qobject_cast<HtmlChartView*>(again.get())).size(), 1);
  EXPECT_EQ(server.requestsTo("/storage/logos/demo_logo.png").size(), 1u);
  // The container is shared by the whole process, so it is emptied to keep what was built here out
  // of the next test.
  reactive::Container::instance().clear();
}

}  // namespace
