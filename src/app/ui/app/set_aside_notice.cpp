/*
 * Finds box files that were renamed as unreadable, and tells the user which boxes they were.
 * boxesSetAsideSince() reads the box and the time from each file name, text() words the message,
 * and show() puts it in a dialog. The list of box names is all that passes between them.
 */
#include "app/ui/app/set_aside_notice.h"

#include <QDir>
#include <QRegularExpression>

#include "app/data/boxes/box_wrappers.h"
#include "boxstore/box_store.h"
#include "helpers/box_functions.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"

namespace {

// The names of the boxes the program opens, by the lower-case name their files carry.
QHash<QString, QString> knownBoxNames() {
  // The settings box is entered by hand, so it is known even when no wrapper is registered.
  QHash<QString, QString> names{{QString::fromLatin1(kSettingsBoxName), QString::fromLatin1(kSettingsBoxName)}};
  auto& container = reactive::Container::instance();
  forEachBoxWrapperType([&](auto tag) {
    using Wrapper = typename decltype(tag)::type;
    // A wrapper that is not registered adds no name; its box is then shown as its file spells it.
    if (const auto wrapper = container.findIfRegistered<Wrapper>())
      names.insert(wrapper->boxName().toLower(), wrapper->boxName());
  });
  return names;
}

}  // namespace

QStringList SetAsideNotice::boxesSetAsideSince(const QString& folder, const QDateTime& since) {
  // "<box>.box.unreadable-<UTC yyyyMMddHHmmsszzz>", as opening leaves such a file.
  static const QRegularExpression pattern(
      QStringLiteral("^(.+)%1\\.unreadable-(\\d{17})$")
          .arg(QRegularExpression::escape(QLatin1String(boxstore::BoxStore::kDataExtension))));
  const QHash<QString, QString> known = knownBoxNames();
  QStringList boxes;
  for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name)) {
    // Boxes set aside are rare: the pattern is compiled only when a name could be one.
    if (!file.contains(QLatin1String(".unreadable-"))) continue;
    const auto match = pattern.match(file);
    if (!match.hasMatch()) continue;
    const QDateTime stamp = QDateTime::fromString(match.captured(2), QStringLiteral("yyyyMMddHHmmsszzz"));
    // The parsed stamp carries no zone, so its date and time are taken again as UTC: digits ending
    // in 093000123 mean 09:30:00.123 UTC, whatever the computer's zone.
    const QDateTime when(stamp.date(), stamp.time(), Qt::UTC);
    // A time equal to `since` still counts; seventeen digits that form no real date are skipped.
    if (!when.isValid() || when < since) continue;
    const QString name = known.value(match.captured(1), match.captured(1));
    // A box set aside several times is named once, at the place of its first file.
    if (!boxes.contains(name)) boxes.append(name);
  }
  return boxes;
}

QString SetAsideNotice::text(const QStringList& boxes) {
  QString text = QStringLiteral("Some data kept on this computer could not be read and was set aside: %1.")
                     .arg(boxes.join(QStringLiteral(", ")));
  const bool settings = boxes.contains(QLatin1String(kSettingsBoxName));
  // The settings box is left out of this count: alone it gives 1 > 1, so no download is promised,
  // while with one other box 2 > 1 adds both sentences.
  if (boxes.size() > (settings ? 1 : 0)) text += QStringLiteral(" It will be downloaded again at the next sign-in.");
  if (settings) text += QStringLiteral(" The look and the language are back to their defaults.");
  return text;
}

reactive::MessageDialog* SetAsideNotice::show(QWidget* window, const QStringList& boxes) {
  // With nothing to tell or no window there is no dialog, so callers must expect null.
  if (boxes.isEmpty() || !window) return nullptr;
  return reactive::MessageDialog::alert(window, QLatin1String(kTitle), text(boxes), QStringLiteral("OK"));
}
