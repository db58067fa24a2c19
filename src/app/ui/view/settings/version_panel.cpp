/*
 * Builds the whole panel in the constructor: a title row, two tiles, a divider, and a heading
 * above a scroll area that holds one block for each release note. The texts come from the locale
 * in force at that moment and are not looked up again later. The heading's bold font is handed on
 * to the notes, so that their version labels look the same.
 */
#include "app/ui/view/settings/version_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/release/release_notes.h"
#include "app/ui/view/settings/setting_tile.h"
#include "app/ui/view/settings/setting_widget.h"
#include "l10n/app_localizations.h"

namespace {
const QString kVersionPicture = QStringLiteral(":/images/veltrane.jpeg");
}  // namespace

VersionPanel::VersionPanel(std::function<void()> visitUs, QWidget* parent)
    : QFrame(parent), visitUs_(std::move(visitUs)) {
  const AppLocalizations texts(QLocale().name());
  setObjectName(QStringLiteral("versionDialog"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setFrameShape(QFrame::StyledPanel);
  setMinimumWidth(360);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(8);
  column->addLayout(titleRow());

  auto* maker = new SettingTile(QStringLiteral("makerEntry"), nullptr, texts.createdBy(), QString(), nullptr, {}, this);
  maker->layout()->setContentsMargins(0, 4, 0, 4);
  column->addWidget(maker);
  auto* visit = new SettingTile(
      QStringLiteral("visitUsEntry"), nullptr, texts.visitUs(), QString(), nullptr,
      [this] {
        // Calling an empty std::function throws, so a panel built without a callback ignores the
        // press.
        if (visitUs_) visitUs_();
      },
      this);
  visit->layout()->setContentsMargins(0, 4, 0, 4);
  column->addWidget(visit);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Sunken);
  column->addWidget(divider);

  auto* heading = new QLabel(texts.releaseNotesTitle() + QStringLiteral(" :"), this);
  heading->setObjectName(QStringLiteral("releaseNotesHeading"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  column->addWidget(heading);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("releaseNotesScroll"));
  // The notes follow the viewport's width, which makes their text wrap; sideways scrolling is
  // switched off below.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(300);
  scroll->setWidget(releaseNotes(bold));
  column->addWidget(scroll);
}

// The returned row has no parent; addLayout() in the constructor takes it over.
QLayout* VersionPanel::titleRow() {
  auto* row = new QHBoxLayout;
  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("versionImage"));
  // The picture is fitted inside 40 by 40 with its shape kept: 80 by 40 becomes 40 by 20.
  image->setPixmap(QPixmap(kVersionPicture).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* title = new QLabel(QStringLiteral(" ") + QLatin1String(SettingWidget::kProductName), this);
  title->setObjectName(QStringLiteral("versionTitle"));
  QFont titleFont = title->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
  title->setFont(titleFont);
  row->addWidget(image);
  row->addWidget(title, 1);
  return row;
}

QWidget* VersionPanel::releaseNotes(const QFont& bold) {
  // Created without a parent, because QScrollArea::setWidget() takes ownership of it.
  auto* notes = new QWidget;
  notes->setObjectName(QStringLiteral("releaseNotes"));
  auto* list = new QVBoxLayout(notes);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(12);
  // The leading :: selects the free function; the plain name would find this member, which needs a
  // font.
  for (const ReleaseNotes& entry : ::releaseNotes()) {
    auto* block = new QWidget(notes);
    block->setObjectName(QStringLiteral("releaseNote"));
    auto* blockLayout = new QVBoxLayout(block);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    blockLayout->setSpacing(2);
    auto* header = new QHBoxLayout;
    auto* version = new QLabel(entry.version, block);
    version->setObjectName(QStringLiteral("version"));
    version->setFont(bold);
    auto* date = new QLabel(entry.date, block);
    date->setObjectName(QStringLiteral("date"));
    header->addWidget(version);
    header->addStretch(1);
    header->addWidget(date);
    auto* note = new QLabel(entry.note, block);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    // With the default format Qt may take a note for rich text; plain text shows characters such
    // as < as written.
    note->setTextFormat(Qt::PlainText);
    blockLayout->addLayout(header);
    blockLayout->addWidget(note);
    list->addWidget(block);
  }
  // Takes the spare height, so a few short notes stay together at the top.
  list->addStretch(1);
  return notes;
}
