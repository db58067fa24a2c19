#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTextItem>
#include <QWidget>
#include <utility>

// The texts a widget's painting draws, in drawing order, each with where its run begins: a
// run of one direction is one text, so the pieces of a mixed line show how it reads.
class PaintedTexts : public QPaintDevice {
 public:
  explicit PaintedTexts(QWidget& widget) : size_(widget.size()) { widget.render(this); }
  QList<std::pair<QPointF, QString>> runs() const { return engine_.runs; }
  QStringList texts() const {
    QStringList out;
    for (const auto& run : engine_.runs) out << run.second;
    return out;
  }
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override { runs.append({at, item.text()}); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }
    QList<std::pair<QPointF, QString>> runs;
  };
  QSize size_;
  mutable Engine engine_;
};
