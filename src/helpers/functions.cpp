#include "helpers/functions.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& lineBreakTag() {
  static const QRegularExpression re(QStringLiteral(R"(<br\s*/?\s*>)"), QRegularExpression::CaseInsensitiveOption);
  return re;
}

QString withoutTagsButLineBreaks(const QString& text) {
  static const QRegularExpression otherTag(QStringLiteral(R"(<(?!br\s*/?\s*>)[^>]+>)"),
                                           QRegularExpression::CaseInsensitiveOption);
  return QString(text).remove(otherTag);
}

}  // namespace

QString removeHtmlTags(const QString& text) {
  return withoutTagsButLineBreaks(text).replace(lineBreakTag(), QStringLiteral("\n"));
}

QString removeAllHtmlTags(const QString& text) {
  return withoutTagsButLineBreaks(text).replace(lineBreakTag(), QStringLiteral(" "));
}

QString replaceString(const QString& text) { return QString(text).replace(QStringLiteral("| "), QStringLiteral("\n")); }

QString getPageTitle(int moduleId, FrequencySpecialType specialType) {
  QString module;
  switch (moduleId) {
    case 1: module = QStringLiteral("Dashboard"); break;
    case 12: module = QStringLiteral("Location Reporting"); break;
    case 18: module = QStringLiteral("Advanced Reporting"); break;
    default: module = QStringLiteral("None");
  }
  QString frequency;
  switch (specialType) {
    case FrequencySpecialType::onDemand: frequency = QStringLiteral("On Demand"); break;
    case FrequencySpecialType::scheduled: frequency = QStringLiteral("Scheduled"); break;
    default: frequency = QStringLiteral("None");
  }
  return module + QStringLiteral(" / ") + frequency;
}
