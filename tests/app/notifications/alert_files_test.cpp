/*
 * Covers what the alert and report views show and what they hand to the share sheet. Tests open a
 * view on the navigator and wait until loading has produced the widget in question, because many
 * accessors give nullptr before that. Then they act as a user would and inspect the recorded
 * share, the files in the documents folder or the painted pixels. That folder, the image box, the
 * palette and the layout direction are shared state, so some tests clear or restore them.
 */
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPdfDocument>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTest>
#include <QToolButton>

#include "../push/push_fixture.h"
#include "app/controller/alert/alert_attachment_controller.h"
#include "app/data/boxes/load_full_notification_image_model_box.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/dashboard/dashboard_repository.h"
#include "app/ui/view/alert/alert_attachment_view.h"
#include "app/ui/view/alert/load_full_notification_alert_view.h"
#include "app/ui/view/alert/my_pdf_view.h"
#include "app/ui/widget/pdf_pages_view.h"
#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/view/dashboard/load_full_notification_image_view.h"
#include "helpers/share_files.h"
#include "navigation/page_factories.h"
#include "platform/fake_share_sheet.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/service_locator.h"
#include "reactive/status_panel.h"
#include "ui/photo_view.h"

namespace push {
namespace {

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison.
QByteArray documentBytes(const char* name) {
  QFile file(QDir(platform::documentsDir()).absoluteFilePath(QLatin1String(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts a recording share sheet in place of the platform's and opens views above a home page in a
// window of fixed size.
class AlertFiles : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    signIn();
    sheet_ = std::make_shared<platform::FakeShareSheet>();
    // Registered under the interface type, the one a lookup of the share sheet uses, while
    // `sheet_` keeps the fake's own type for reading what was shared.
    reactive::Container::instance().put<platform::ShareSheet>(sheet_);
    // Shown at a known size, because visibility, chart sizes and clicks are checked in a real
    // window.
    navigator().stack()->window()->resize(900, 800);
    navigator().stack()->window()->show();
    // A page at the bottom of the stack, so that going back or closing a view has somewhere to
    // lead.
    navigator().push(makeUnderDevelopment(QStringLiteral("Home")));
  }
  // Returns the page with its own type, so a test can create, push and keep it in one line.
  template <class Page>
  Page* open(Page* page) {
    navigator().push(page);
    return page;
  }
  // The first demo report that is a picture, not charts; the box is emptied again so that the
  // view loads it as a user's first opening does.
  static qint64 pictureReportId() {
    const auto repository = reactive::Container::instance().find<DashboardRepository>();
    // 0 means none found, so callers check for it before using the id.
    qint64 found = 0;
    // Tries 9001 to 9009 and stops at the first match, as `found` is then no longer 0.
    for (qint64 id = 9001; id < 9010 && found == 0; ++id) {
      const auto record = run(repository->getLoadFullNotificationImage(id));
      if (record.value && !record.value->isChartData && !record.value->image.isEmpty()) found = id;
    }
    reactive::Container::instance().find<LoadFullNotificationImageModelBox>()->clearData();
    return found;
  }
  // The attachment as the server gives it, decoded from base64, to compare with the written files.
  // `id` must name an alert that has an attachment, as the value is read without a check.
  static QByteArray attachmentBytes(qint64 id) {
    const auto attachment = run(reactive::Container::instance().find<AlertRepository>()->getAlertAttachments(id));
    return QByteArray::fromBase64(attachment.value->attachment.toLatin1());
  }
  std::shared_ptr<platform::FakeShareSheet> sheet_;
};

TEST_F(AlertFiles, APictureIsSharedAsTheJpegOfThePictureOverItsCaption) {
  const QByteArray picture = attachmentBytes(7001);
  auto* view = open(new AlertAttachmentView(7001));
  // The photo view appears only once the attachment is loaded, so the buttons are checked after
  // it.
  ASSERT_TRUE(waitUntil([&] { return view->findChild<ui::PhotoView*>() != nullptr; }));
  EXPECT_TRUE(view->shareButton()->isVisible());
  EXPECT_TRUE(view->backButton()->isVisible());
  view->shareButton()->click();
  // Checked straight after the click, before any events are processed, so a picture merged during
  // the tap would be seen here.
  EXPECT_TRUE(sheet_->shared.isEmpty()) << "made on a worker, not during the tap";

  ASSERT_TRUE(waitUntil([&] { return !sheet_->shared.isEmpty(); }));
  ASSERT_EQ(sheet_->shared.size(), 1);
  ASSERT_EQ(sheet_->shared[0].paths.size(), 1);
  EXPECT_EQ(QFileInfo(sheet_->shared[0].paths[0]).fileName(), "quill_image.png");
  // The anchor is the button's rectangle in screen coordinates, as the sheet is placed outside the
  // view's own coordinate system.
  EXPECT_EQ(sheet_->shared[0].anchor,
            QRect(view->shareButton()->mapToGlobal(QPoint(0, 0)), view->shareButton()->size()));
  // Three files take part: "quill_image1.png" with the untouched bytes, "quill_image2.png" with
  // the caption and "quill_image.png", which joins the two and is the only one shared.
  EXPECT_EQ(documentBytes("quill_image1.png"), picture) << "the picture as it came";
  const QImage original = QImage::fromData(picture);
  QImageReader merged(sheet_->shared[0].paths[0]);
  // The name ends in .png while the content is JPEG, so the format is read from the file and not
  // taken from its name.
  EXPECT_EQ(merged.format(), "jpeg");
  // The width stays that of the picture and the caption adds 80 rows: 600 × 400 becomes 600 × 480.
  EXPECT_EQ(merged.size(), QSize(original.width(), original.height() + 80));
  const QImage caption(QDir(platform::documentsDir()).absoluteFilePath("quill_image2.png"));
  EXPECT_EQ(caption.size(), QSize(1080, 80));
  // The last pixel of the 1080 × 80 band, as coordinates start at 0. A transparent band would not
  // equal opaque white.
  EXPECT_EQ(caption.pixelColor(1079, 79), QColor(Qt::white)) << "an opaque white band";
}

TEST_F(AlertFiles, APdfShowsItsPagesAndIsSharedFromTheShownBytes) {
  const QByteArray pdf = attachmentBytes(7002);
  auto* view = open(new AlertAttachmentView(7002));
  MyPDFView* shown = nullptr;
  // The condition also stores the view it finds; the null check comes first, so isPreparing() is
  // asked only of an existing view.
  ASSERT_TRUE(waitUntil([&] { return (shown = view->findChild<MyPDFView*>()) && !shown->isPreparing(); }));
  EXPECT_GE(shown->document()->pageCount(), 1);
  // Page under page, each fitted to the width, from the first.
  const PdfPagesView* pages = shown->pdfView();
  EXPECT_EQ(pages->currentPage(), 0);
  // One margin on the left and one on the right.
  EXPECT_EQ(pages->pageRect(0).width(), pages->viewport()->width() - 2 * PdfPagesView::kMargin);
  if (pages->pageCount() > 1) {
    // QRect::bottom() is the last row inside the page, so the 1 leads to the first free row: a
    // page ending at 499 puts the next at 500 plus the gap.
    EXPECT_EQ(pages->pageRect(1).top(), pages->pageRect(0).bottom() + 1 + PdfPagesView::kGap);
  }

  // Another screen left an older file behind: the share writes the shown bytes first.
  writeShareFile(QStringLiteral("quill_pdf.pdf"), "an earlier attachment");
  view->shareButton()->click();
  // No wait here: unlike the picture, the PDF is shared within the click itself.
  ASSERT_EQ(sheet_->shared.size(), 1);
  EXPECT_EQ(QFileInfo(sheet_->shared[0].paths[0]).fileName(), "quill_pdf.pdf");
  // Equal bytes prove that the earlier content was replaced as a whole and not just written over
  // at its start.
  EXPECT_EQ(documentBytes("quill_pdf.pdf"), pdf);
}

TEST_F(AlertFiles, AnInvalidPdfSaysFailedInsteadOfSpinning) {
  // Built alone, without navigator or server: the text passed in is all that the view needs.
  // Preparing must also end for text that is no PDF, or the wait runs out.
  MyPDFView view(QStringLiteral("not base64 at all!"));
  ASSERT_TRUE(waitUntil([&] { return !view.isPreparing(); }));
  EXPECT_EQ(view.failure()->text(), "Failed");
  // A failed document leaves no file path behind.
  EXPECT_TRUE(view.pFile().isEmpty());
}

TEST_F(AlertFiles, TheFullScreenChartSharesItsCaptureAnchoredAtTheTopHalf) {
  // The alerts are fetched before the view opens, since the view is given nothing but an id.
  run(reactive::Container::instance().find<AlertRepository>()->getNotificationFromServer());
  auto* view = open(new LoadFullNotificationAlertView(1001));
  // The button exists only after a successful load; if it never comes, the panel's error is
  // printed with the failure.
  ASSERT_TRUE(waitUntil([&] { return view->shareButton() != nullptr; })) << view->panel()->errorText().toStdString();
  // The capture takes the chart as laid out in the window.
  ASSERT_TRUE(waitUntil([&] {
    const QWidget* chart = view->chartKey().widget();
    return chart && chart->isVisible() && !chart->size().isEmpty();
  }));
  // Called directly for its result, and fatal because the shared entry is read next.
  ASSERT_TRUE(view->share());
  ASSERT_EQ(sheet_->shared.size(), 1);
  EXPECT_EQ(QFileInfo(sheet_->shared[0].paths[0]).fileName(), "quill_chart.png");
  const QSize screen = view->screen()->size();
  // The top half of the screen, not of the window: on a 1920 × 1080 screen the rectangle is 1920 ×
  // 540.
  EXPECT_EQ(sheet_->shared[0].anchor, QRect(0, 0, screen.width(), screen.height() / 2));
  const QImage chart(sheet_->shared[0].paths[0]);
  // The capture has three times the widget's width: a chart 800 wide gives an image of 2400.
  EXPECT_EQ(chart.width(), view->chartKey().widget()->width() * 3);

  // An alert without chart data says why.
  navigator().back();
  // Alert 1003 ends in the error state, so the test waits for the panel's kind and then compares
  // the whole text.
  auto* plain = open(new LoadFullNotificationAlertView(1003));
  ASSERT_TRUE(waitUntil([&] { return plain->panel()->shownKind() == reactive::StatusKind::Error; }));
  EXPECT_EQ(plain->panel()->errorText(), "A error occurred: Status Failed");
}

TEST_F(AlertFiles, AFullScreenReportSharesOnlyAPictureOrOneDrawnChart) {
  auto* framed = open(new LoadFullNotificationImageView(9001));
  // The info button marks the end of loading. Without this wait the missing share button below
  // would prove nothing.
  ASSERT_TRUE(waitUntil([&] { return framed->infoButton() != nullptr; }));
  EXPECT_EQ(framed->chartKeys().size(), 2);
  EXPECT_EQ(framed->findChildren<QFrame*>("chartFrame").size(), 2);
  // With two charts the button is not created at all, which differs from being hidden.
  EXPECT_EQ(framed->shareButton(), nullptr) << "two payloads: no share";
  navigator().back();

  const qint64 pictureId = pictureReportId();
  ASSERT_NE(pictureId, 0);
  auto* picture = open(new LoadFullNotificationImageView(pictureId));
  // The counterpart: a report that is a single picture does get the button.
  ASSERT_TRUE(waitUntil([&] { return picture->shareButton() != nullptr; }));
  EXPECT_TRUE(picture->findChild<ui::PhotoView*>());
}

TEST_F(AlertFiles, AFullScreenReportPictureIsSharedAsTheJpegOfThePictureOverItsCaption) {
  const qint64 pictureId = pictureReportId();
  ASSERT_NE(pictureId, 0);
  // Read again for the expected bytes. The box is then cleared once more, so that the view does
  // its own loading.
  const auto record =
      run(reactive::Container::instance().find<DashboardRepository>()->getLoadFullNotificationImage(pictureId));
  ASSERT_TRUE(record.value);
  const QByteArray picture = QByteArray::fromBase64(record.value->image.toLatin1());
  reactive::Container::instance().find<LoadFullNotificationImageModelBox>()->clearData();
  // Other tests here write the same names into the same folder; with the old files removed, only
  // this share can satisfy the checks below.
  for (const char* name : {"quill_image1.png", "quill_image2.png", "quill_image.png"})
    QFile::remove(QDir(platform::documentsDir()).absoluteFilePath(QLatin1String(name)));

  auto* view = open(new LoadFullNotificationImageView(pictureId));
  ASSERT_TRUE(waitUntil([&] { return view->shareButton() != nullptr; }));
  QToolButton* share = view->shareButton();
  // The button may exist before it is shown, and childAt() below passes over hidden widgets.
  ASSERT_TRUE(waitUntil([&] { return share->isVisible(); }));
  // Where a user taps it: its centre must reach the button, not a layer above it.
  const QPoint centre = share->mapTo(view->window(), share->rect().center());
  EXPECT_EQ(view->window()->childAt(centre), share) << "the share button is on top";
  // The event goes to the button itself, so a layer covering it would go unnoticed here; the
  // childAt() check above is what finds one.
  QTest::mouseClick(share, Qt::LeftButton);

  ASSERT_TRUE(waitUntil([&] { return !sheet_->shared.isEmpty(); })) << "nothing reached the share layer";
  ASSERT_EQ(sheet_->shared.size(), 1);
  ASSERT_EQ(sheet_->shared[0].paths.size(), 1);
  EXPECT_EQ(QFileInfo(sheet_->shared[0].paths[0]).fileName(), "quill_image.png");
  // The file goes out alone, with no text beside it.
  EXPECT_TRUE(sheet_->shared[0].text.isEmpty());
  EXPECT_EQ(documentBytes("quill_image1.png"), picture) << "the picture as it came";
  const QImage caption(QDir(platform::documentsDir()).absoluteFilePath("quill_image2.png"));
  EXPECT_EQ(caption.size(), QSize(1080, 80));
  const QImage original = QImage::fromData(picture);
  QImageReader merged(sheet_->shared[0].paths[0]);
  EXPECT_EQ(merged.format(), "jpeg");
  EXPECT_EQ(merged.size(), QSize(original.width(), original.height() + 80));
}

TEST_F(AlertFiles, AFullScreenReportPicturePastThePixelLimitShowsTheLimitsMessage) {
  const qint64 pictureId = pictureReportId();
  ASSERT_NE(pictureId, 0);
  // The box is used to plant a record. It has to be filled after pictureReportId(), which empties
  // it.
  const auto box = reactive::Container::instance().find<LoadFullNotificationImageModelBox>();
  auto record =
      run(reactive::Container::instance().find<DashboardRepository>()->getLoadFullNotificationImage(pictureId));
  ASSERT_TRUE(record.value);
  // 42 million pixels in a small file: one bit a pixel.
  QImage huge(7000, 6000, QImage::Format_Mono);
  // A single value everywhere compresses to a small PNG, though 7000 × 6000 makes 42,000,000
  // pixels.
  huge.fill(0);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(huge.save(&buffer, "PNG"));
  // A copy of the real record with only the picture changed, so nothing else can be the reason for
  // the refusal.
  auto refused = std::make_shared<LoadFullNotificationImageModel>(*record.value);
  refused->image = QString::fromLatin1(png.toBase64());
  box->putData(refused);

  auto* view = open(new LoadFullNotificationImageView(pictureId));
  QLabel* refusal = nullptr;
  // The label is looked up anew in each round and must be visible, not just present.
  ASSERT_TRUE(waitUntil([&] {
    refusal = view->findChild<QLabel*>("fullImageRefused");
    return refusal && refusal->isVisible();
  })) << "the view stays blank";
  // Read as UTF-8 because of the multiplication sign. The numbers are the picture's own width and
  // height.
  EXPECT_EQ(refusal->text(), QString::fromUtf8("The picture is too large to show (7000 × 6000 pixels)"));
  // The photo widget exists but stays hidden, so the message stands alone.
  EXPECT_FALSE(view->findChild<ui::PhotoView*>("fullImagePhoto")->isVisible());
  // Keeps the oversized record from being found by a later test.
  box->clearData();
}

TEST_F(AlertFiles, AFullScreenReportsInformationIsASquareOnPrimaryPanelLiftedOverTheDimmedPage) {
  const qint64 pictureId = pictureReportId();
  ASSERT_NE(pictureId, 0);
  // The light theme, whatever an earlier test of this process left applied.
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  const QPalette savedPalette = QApplication::palette();
  const QString savedSheet = app->styleSheet();
  // Style sheet and palette belong to the whole application. The guard puts them back on every way
  // out, also when an ASSERT returns early.
  const auto restore = qScopeGuard([&] {
    app->setStyleSheet(savedSheet);
    QApplication::setPalette(savedPalette);
  });
  AppTheme::apply(AppTheme::lightTheme(*reactive::ServiceLocator::instance().get<MyTheme>()), *app);
  auto* view = open(new LoadFullNotificationImageView(pictureId));
  ASSERT_TRUE(waitUntil([&] { return view->infoButton() != nullptr; }));
  QWidget* window = view->window();
  // Reads the window from the screen, so the dimming, the panel and its shadow are measured
  // together as displayed. Pending events run first, so the latest state is painted.
  const auto painted = [window] {
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
  };
  // A point near the lower left corner, away from the panel. It serves as the sample of the page
  // behind and later as the place of the tap.
  const QPoint far(8, window->height() - 8);
  const QColor before = painted().pixelColor(far);

  QWidget* shown = view->showInformation();
  ASSERT_TRUE(shown);
  QWidget* panel = shown->findChild<QWidget*>("fullImageInformation");
  ASSERT_TRUE(panel);
  const QImage after = painted();
  // At least 41 steps darker on a scale of 0 to 255: 240 has to drop to 199 or less.
  EXPECT_LT(after.pixelColor(far).lightness(), before.lightness() - 40) << "the page behind is dimmed";
  const QRect box(panel->mapTo(window, QPoint(0, 0)), panel->size());
  const QColor onPrimary = view->palette().color(QPalette::HighlightedText);
  EXPECT_EQ(after.pixelColor(box.center().x(), box.top() + 2), onPrimary) << "the on-primary background";
  // With rounded corners the outermost pixel would show the dimmed page and not the panel's
  // colour.
  EXPECT_EQ(after.pixelColor(box.topLeft()), onPrimary) << "a square corner";
  EXPECT_EQ(after.pixelColor(box.bottomRight()), onPrimary) << "a square corner";
  const QColor dimmed = after.pixelColor(far);
  // Compared with the dimmed page, not the bright one, so that the dimming alone cannot pass for a
  // shadow.
  EXPECT_LT(after.pixelColor(box.center().x(), box.bottom() + 5).lightness(), dimmed.lightness())
      << "a shadow under the panel";
  EXPECT_EQ(panel->findChildren<QLabel*>().size(), 2) << "the name and the type";

  // A tap beside the panel closes it.
  QPointer<QWidget> layer(shown);
  QTest::mouseClick(shown, Qt::LeftButton, {}, far);
  ASSERT_TRUE(waitUntil([&] { return layer.isNull() || !layer->isVisible(); }));
}

// The alert chart's "More information on this" closes as the report view's does: on a click
// beside it, with no need for focus first.
TEST_F(AlertFiles, TheFullScreenAlertsInformationClosesOnAClickBesideIt) {
  run(reactive::Container::instance().find<AlertRepository>()->getNotificationFromServer());
  auto* view = open(new LoadFullNotificationAlertView(1001));
  ASSERT_TRUE(waitUntil([&] { return view->infoButton() != nullptr; })) << view->panel()->errorText().toStdString();
  QWidget* window = view->window();
  view->infoButton()->click();
  QWidget* panel = nullptr;
  // The panel is searched for in the window, not in the view, and kept by the condition that finds
  // it.
  ASSERT_TRUE(waitUntil([&] { return (panel = window->findChild<QWidget*>("fullAlertInformation")); }));
  QPointer<QWidget> shown(panel);
  ASSERT_TRUE(waitUntil([&] { return panel->isVisible(); }));
  EXPECT_TRUE(panel->findChildren<QTextBrowser*>().size() == 2) << "the alert's text and content";

  // Where the user clicks, beside the panel, as the window hands the click on.
  const QPoint beside(8, window->height() - 8);
  // Asks the window which widget lies at that point, so the click goes where a real one would.
  QWidget* target = window->childAt(beside);
  ASSERT_TRUE(target);
  // Guards the set-up: a point inside the panel would say nothing about a click beside it.
  ASSERT_FALSE(panel->isAncestorOf(target));
  // The point is in window coordinates and mouseClick expects those of its target, hence the
  // conversion.
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, beside));
  EXPECT_TRUE(waitUntil([&] { return shown.isNull() || !shown->isVisible(); })) << "still open";
}

// An alert the server cannot give still leaves a way back: the close button stands over the error.
TEST_F(AlertFiles, AFullScreenAlertThatFailsToLoadCanStillBeClosed) {
  // The id of an alert that cannot be loaded; the test waits for the error text in place of the
  // info button.
  auto* view = open(new LoadFullNotificationAlertView(987654));
  QPointer<LoadFullNotificationAlertView> shown(view);
  ASSERT_TRUE(waitUntil([&] { return !view->panel()->errorText().isEmpty(); }));
  ASSERT_NE(view->closeButton(), nullptr);
  EXPECT_TRUE(view->closeButton()->isVisible());
  // Information needs a loaded alert, so that button is missing while the close button is there.
  EXPECT_EQ(view->infoButton(), nullptr);
  view->closeButton()->click();
  EXPECT_TRUE(waitUntil([&] { return shown.isNull() || !shown->isVisible(); })) << "still shown";
}

// On an Arabic page the name and type start at the right, though they are Latin texts.
TEST_F(AlertFiles, AFullScreenReportsInformationStartsAtThePagesStartInArabic) {
  const qint64 pictureId = pictureReportId();
  ASSERT_NE(pictureId, 0);
  // Set for the whole application and before the view is made, so the view is built from right to
  // left.
  QApplication::setLayoutDirection(Qt::RightToLeft);
  auto* view = open(new LoadFullNotificationImageView(pictureId));
  ASSERT_TRUE(waitUntil([&] { return view->infoButton() != nullptr; }));
  QWidget* shown = view->showInformation();
  ASSERT_TRUE(shown);
  const auto lines = shown->findChild<QWidget*>("fullImageInformation")->findChildren<QLabel*>();
  ASSERT_EQ(lines.size(), 2);
  for (const QLabel* line : lines) {
    // Adds the label's text to a failure message, so that it is clear which of the two lines is
    // wrong.
    SCOPED_TRACE(line->text().toStdString());
    // Qt mirrors a plain AlignLeft or AlignRight in a right-to-left widget. Only together with
    // AlignAbsolute does AlignRight mean the real right side, so both flags are required.
    EXPECT_EQ(line->alignment() & (Qt::AlignAbsolute | Qt::AlignHorizontal_Mask), Qt::AlignAbsolute | Qt::AlignRight);
  }
  // Ends the application-wide setting and also tests the way back: the same labels, still open,
  // have to follow the change.
  QApplication::setLayoutDirection(Qt::LeftToRight);
  QCoreApplication::processEvents();
  for (const QLabel* line : lines) EXPECT_TRUE(line->alignment() & Qt::AlignLeft) << "back at the left";
}

}  // namespace
}  // namespace push
