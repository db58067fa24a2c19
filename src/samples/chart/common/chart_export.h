#pragma once

#include <QByteArray>
#include <QPointer>
#include <QSize>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

class QStackedWidget;
class QWidget;
namespace chart {
class ChartView;
}

// The exports the chart samples offer. Each says in a snack bar that it starts; a failure
// replaces that with "Failed!" and the error, and the PDF's closing message comes only once the
// file is saved and opened.
namespace chart_export {

// The chart as shown, as PNG bytes at pixel ratio 3; empty without a chart. Given a logical size,
// the chart is laid out at that size for the capture.
QByteArray capturePng(const chart::ChartView* view, QSize logicalSize = {});
// Says "Chart has been exported as PNG image", then writes the capture as `fileName` in the
// documents folder, replacing an earlier file; gives the file's path, empty after a failure.
QString writePng(QWidget* window, const QByteArray& png, const QString& fileName);
// Says "Chart is being exported as PDF document" at once, painted before any work starts; then
// the capture `capture` gives (PNG bytes; called once, before the first wait) on one page of its pixel size (landscape
// as asked, no margins), saved as `fileName` in the application-support folder and opened, then "Chart has been
// exported as PDF document.". The page is made off the UI thread; once `window` has gone nothing is captured, saved,
// opened or said.
QCoro::Task<void> savePdf(QPointer<QWidget> window, std::function<QByteArray()> capture, bool landscape,
                          QString fileName);
// Puts a page showing the image file (read afresh, so a replaced file shows its new capture) on top
// of `stack`, with a back button that removes it; an earlier image page goes. The page asks for
// no size of its own, so the window keeps its size.
void showImagePage(QStackedWidget* stack, const QString& path);

}  // namespace chart_export
