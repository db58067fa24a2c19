/*
 * Checks that a caption image stays black on white under black, white and light grey theme text.
 */
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include "helpers/share_files.h"

namespace {

// The darkest pixel of `image`'s lightness.
int darkest(const QImage& image) {
  // The highest lightness there is, so an image without pixels yields 255.
  int least = 255;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) least = qMin(least, image.pixelColor(x, y).lightness());
  return least;
}

TEST(ShareCaption, TheCaptionIsBlackOnWhiteWhateverTheThemesTextColour) {
  // The palette belongs to the whole application; the checks below are non-fatal, so a failed one
  // still reaches the restoring line.
  const QPalette before = QApplication::palette();
  for (const QColor text : {QColor(Qt::black), QColor(Qt::white), QColor(230, 230, 230)}) {
    SCOPED_TRACE(text.name().toStdString());
    QPalette themed = before;
    themed.setColor(QPalette::Text, text);
    themed.setColor(QPalette::WindowText, text);
    QApplication::setPalette(themed);
    const QImage caption = captionImage(QStringLiteral("Slide : Slide : Lobby slide show"));
    EXPECT_EQ(caption.size(), QSize(1080, 80));
    EXPECT_EQ(caption.pixelColor(1079, 79), QColor(Qt::white));
    // White text on white would leave the darkest pixel at 255.
    EXPECT_LT(darkest(caption), 40) << "the text is drawn black";
  }
  QApplication::setPalette(before);
}

}  // namespace
