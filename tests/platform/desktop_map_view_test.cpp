#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "platform/desktop_map_view.h"
#include "platform/map_controller.h"

namespace desktop_map_view_test {

// A 60 × 60 marker: a blue disc of radius 14 in the middle.
QByteArray discIcon() {
  QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 255));
    painter.drawEllipse(QPointF(30, 30), 14, 14);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

class DesktopMap : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(800, 600);
    view.setClock([this] { return now; });
    view.setInitialCamera({{20, 30}, 3, 0, 0});
    QSignalSpy created(&view, &platform::MapView::created);
    view.show();
    ASSERT_TRUE(created.wait(2000));
    controller = created.front().front().value<platform::MapController*>();
    ASSERT_TRUE(controller);
  }

  platform::Marker marker(const char* id, platform::LatLng at) {
    return {
        QString::fromLatin1(id), at, icon, {QString::fromLatin1(id), QStringLiteral("line one\nline two"), [this, id] {
                                              tapped.append(QString::fromLatin1(id));
                                            }}};
  }
  QColor pixel(QPointF at) { return view.grab().toImage().pixelColor(at.toPoint()); }

  qint64 now = 1000;
  QByteArray icon = discIcon();
  QStringList tapped;
  platform::DesktopMapView view;
  platform::MapController* controller = nullptr;
};

TEST_F(DesktopMap, AMarkersDiscSitsJustAboveItsPositionAnchoredAtTheBottomCentre) {
  const platform::LatLng at{22, 33};
  view.setMarkers({marker("a", at)});
  const QPointF p = view.project(at);
  ASSERT_TRUE(QRectF(view.rect()).contains(p));
  EXPECT_EQ(pixel(p - QPointF(0, 30)), QColor(0, 0, 255));
  EXPECT_NE(pixel(p + QPointF(0, 10)), QColor(0, 0, 255));
}

TEST_F(DesktopMap, AFitBringsBothMarkersInsideThePaddedAreaAfterAnAnimation) {
  const platform::LatLng a{-10, 100}, b{45, 150};
  view.setMarkers({marker("a", a), marker("b", b)});
  controller->animateCameraToBounds({a, b}, 100);
  const double startZoom = view.camera().zoom;
  now += platform::DesktopMapView::kAnimationMs / 2;
  const double midZoom = view.camera().zoom;
  now += platform::DesktopMapView::kAnimationMs;
  const QRectF padded = QRectF(view.rect()).adjusted(99, 99, -99, -99);
  for (const auto& at : {a, b}) EXPECT_TRUE(padded.contains(view.project(at))) << at.latitude;
  EXPECT_EQ(startZoom, 3);
  EXPECT_NE(midZoom, view.camera().zoom) << "the move is animated";

  controller->animateCamera({{24.4539, 54.3773}, 17, 0, 0});
  now += platform::DesktopMapView::kAnimationMs;
  EXPECT_NEAR(view.camera().target.latitude, 24.4539, 1e-6);
  EXPECT_EQ(view.camera().zoom, 17);
}

TEST_F(DesktopMap, ClicksOpenOneInfoWindowAtATimeAndATapOnItRunsItsHandler) {
  const platform::LatLng a{20, 25}, b{20, 35};
  view.setMarkers({marker("a", a), marker("b", b)});
  QTest::mouseClick(&view, Qt::LeftButton, {}, (view.project(a) - QPointF(0, 30)).toPoint());
  EXPECT_EQ(view.openInfoWindow(), QStringLiteral("a"));
  EXPECT_TRUE(tapped.isEmpty());
  QTest::mouseClick(&view, Qt::LeftButton, {}, (view.project(b) - QPointF(0, 30)).toPoint());
  EXPECT_EQ(view.openInfoWindow(), QStringLiteral("b"));
  QTest::mouseClick(&view, Qt::LeftButton, {}, view.infoWindowRect().center().toPoint());
  EXPECT_EQ(tapped, QStringList{QStringLiteral("b")});
  // Elsewhere closes it; an unknown id opens nothing.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 590));
  EXPECT_TRUE(view.openInfoWindow().isEmpty());
  EXPECT_FALSE(controller->showMarkerInfoWindow(QStringLiteral("zz")));
  EXPECT_TRUE(controller->showMarkerInfoWindow(QStringLiteral("a")));
  EXPECT_EQ(view.openInfoWindow(), QStringLiteral("a"));
}

TEST_F(DesktopMap, AnInfoWindowKeepsBelowTheCoveredBandSoAllOfItAnswersATap) {
  const int covered = 70;
  view.setCoveredTop(covered);
  // A marker a little below the band: above it there is no room for the window.
  platform::LatLng at{20, 30};
  while (view.project(at).y() > covered + 40) at.latitude += 0.25;
  view.setMarkers({marker("high", at)});
  QTest::mouseClick(&view, Qt::LeftButton, {}, (view.project(at) - QPointF(0, 30)).toPoint());
  ASSERT_EQ(view.openInfoWindow(), QStringLiteral("high"));
  const QRectF box = view.infoWindowRect();
  EXPECT_GE(box.top(), covered) << "under the band";
  EXPECT_LE(box.bottom(), view.height());
  // Pushed below the marker, its pointer points up at it, not down at nothing.
  const QImage below = view.grab().toImage();
  EXPECT_EQ(below.pixelColor(QPointF(box.center().x(), box.top() - 4).toPoint()), QColor(Qt::white));
  EXPECT_NE(below.pixelColor(QPointF(box.center().x(), box.bottom() + 4).toPoint()), QColor(Qt::white));
  // Its top edge answers as its middle does.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPointF(box.center().x(), box.top() + 2).toPoint());
  EXPECT_EQ(tapped, QStringList{QStringLiteral("high")});

  // With room above the marker, the window stays above it.
  tapped.clear();
  const platform::LatLng low{20, 30};
  view.setMarkers({marker("low", low)});
  QTest::mouseClick(&view, Qt::LeftButton, {}, (view.project(low) - QPointF(0, 30)).toPoint());
  ASSERT_EQ(view.openInfoWindow(), QStringLiteral("low"));
  const QRectF above = view.infoWindowRect();
  EXPECT_LT(above.bottom(), view.project(low).y() - 60);
  EXPECT_GE(above.top(), covered);
  const QImage picture = view.grab().toImage();
  EXPECT_EQ(picture.pixelColor(QPointF(above.center().x(), above.bottom() + 4).toPoint()), QColor(Qt::white));
}

TEST_F(DesktopMap, LandAndWaterTakeTheMapTypesColours) {
  // Mid-Sahara is land, mid-Atlantic water, under every type; the colours differ by type.
  view.setInitialCamera({{10, 0}, 2, 0, 0});
  QList<QColor> land, water;
  for (auto type : {platform::MapType::normal, platform::MapType::satellite, platform::MapType::terrain}) {
    view.setMapType(type);
    land.append(pixel(view.project({23, 10})));
    water.append(pixel(view.project({10, -35})));
  }
  for (int i = 0; i < 3; ++i) EXPECT_NE(land[i], water[i]) << i;
  EXPECT_NE(land[0], land[1]);
  EXPECT_NE(water[0], water[1]);
}

// Where two icons overlap, a click opens the marker seen at that point: the one drawn on top
// where its disc shows, the one below through the top one's clear corner.
TEST_F(DesktopMap, AClickWhereMarkersOverlapOpensTheOneSeenThere) {
  const platform::LatLng below{20, 30};
  view.setMarkers({marker("below", below), marker("top", below)});
  const QPointF p = view.project(below);
  // Move the top marker 24 px to the right: its box covers most of the lower disc.
  const platform::LatLng top = [&] {
    platform::LatLng at = below;
    for (int i = 0; i < 200 && view.project(at).x() < p.x() + 24; ++i) at.longitude += 0.05;
    return at;
  }();
  view.setMarkers({marker("below", below), marker("top", top)});
  const QPointF q = view.project(top);
  ASSERT_NEAR(q.x() - p.x(), 24, 2);
  struct Case {
    const char* where;
    QPointF at;
    const char* opens;
  };
  for (const Case& c : {Case{"both discs", QPointF((p.x() + q.x()) / 2, p.y() - 30), "top"},
                        Case{"only the top disc", q - QPointF(-10, 30), "top"},
                        Case{"the lower disc under the top's clear corner", p - QPointF(4, 40), "below"},
                        Case{"the lower disc beside the top box", p - QPointF(10, 30), "below"},
                        Case{"clear corners of both", p - QPointF(0, 58), ""}}) {
    SCOPED_TRACE(c.where);
    ASSERT_EQ(pixel(c.at) == QColor(0, 0, 255), *c.opens != 0) << "the fixture shows a disc where a click opens one";
    QTest::mouseClick(&view, Qt::LeftButton, {}, c.at.toPoint());
    EXPECT_EQ(view.openInfoWindow(), QString::fromLatin1(c.opens));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 590));
  }
}

// Hybrid lays borders over the satellite colours, so the two look different.
TEST_F(DesktopMap, HybridDiffersFromSatellite) {
  view.setInitialCamera({{48, 10}, 4, 0, 0});  // Europe: many borders
  view.setMapType(platform::MapType::satellite);
  const QImage satellite = view.grab().toImage();
  view.setMapType(platform::MapType::hybrid);
  const QImage hybrid = view.grab().toImage();
  ASSERT_EQ(satellite.size(), hybrid.size());
  int differing = 0;
  for (int y = 0; y < hybrid.height(); ++y)
    for (int x = 0; x < hybrid.width(); ++x)
      if (qAbs(qGray(hybrid.pixel(x, y)) - qGray(satellite.pixel(x, y))) > 40) ++differing;
  EXPECT_GT(differing, hybrid.width() * 4) << "borders of a few countries";
}

// Fiji and the east of Russia cross the 180th meridian: the whole world shows neither a band
// of land over the northern seas nor a stripe of water through Siberia or Brazil, and the
// part of Russia east of 180 shows where a copy of the world begins just off the left edge.
TEST_F(DesktopMap, RingsAcrossTheDateLineFillOnlyTheirOwnLand) {
  // A camera with a point inside land and one in open water to read the type's two colours.
  struct Scene {
    platform::CameraPosition camera;
    platform::LatLng land, water;
  };
  const Scene world{{{20, 0}, 1.6, 0, 0}, {-22, 135}, {10, -35}};
  const Scene bering{{{65, -105}, 3, 0, 0}, {60, -105}, {40, -140}};
  struct Case {
    const char* where;
    const Scene& scene;
    platform::LatLng at;
    bool land;
  };
  for (const Case& c : {Case{"Norwegian Sea", world, {67, 0}, false}, Case{"Siberia", world, {67, 100}, true},
                        Case{"Brazil", world, {-16.4, -40}, true}, Case{"Pacific", world, {-16.4, -140}, false},
                        Case{"Alaska", world, {67, -155}, true}, Case{"Chukotka", bering, {66.5, -173}, true}}) {
    SCOPED_TRACE(c.where);
    view.setInitialCamera(c.scene.camera);
    const QColor land = pixel(view.project(c.scene.land)), water = pixel(view.project(c.scene.water));
    ASSERT_NE(land, water);
    ASSERT_TRUE(QRectF(view.rect()).contains(view.project(c.at)));
    EXPECT_EQ(pixel(view.project(c.at)), c.land ? land : water);
  }
}

}  // namespace desktop_map_view_test
