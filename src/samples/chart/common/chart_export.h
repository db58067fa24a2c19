#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

class QStackedWidget;
class QWidget;
namespace chart {
class ChartView;
}

// The exports the chart samples offer, each telling its outcome in a snack bar once it is known:
// a success only after the work is done, "Failed!" with the error otherwise.
namespace chart_export {

// The chart as shown, as PNG bytes at pixel ratio 3; empty without a chart.
QByteArray capturePng(const chart::ChartView* view);
// Writes the capture as `fileName` in the documents folder, replacing an earlier file, then says
// "Chart has been exported as PNG image"; gives the file's path, empty after a failure.
QString writePng(QWidget* window, const QByteArray& png, const QString& fileName);
// The capture on one page of its pixel size (landscape as asked, no margins), saved as `fileName`
// in the application-support folder and opened, then "Chart has been exported as PDF document.".
// Nothing is said once `window` has gone.
QCoro::Task<void> savePdf(QPointer<QWidget> window, QByteArray png, bool landscape, QString fileName);
// Puts a page showing the image file (read afresh, so a replaced file shows its new capture) on top
// of `stack`, with a back button to its first page; an earlier image page goes.
void showImagePage(QStackedWidget* stack, const QString& path);

}  // namespace chart_export
