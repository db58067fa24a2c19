/*
 * Turns numbers, currency amounts and dates into text for a locale through ICU, taking and
 * returning Qt strings. The number and date functions convert the Qt locale to ICU's, pass one
 * UErrorCode from step to step, and fall back to simpler text when it reports a failure. Plain
 * decimals reuse formatters kept per thread; the others build theirs at each call.
 */
#include <chart/format/format.h>

#include <unicode/decimfmt.h>
#include <unicode/dtptngen.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <map>
#include <memory>

namespace chart::format {
namespace {

icu::Locale icuLocale(const QLocale& locale) { return icu::Locale(locale.name().toStdString().c_str()); }

// The length is passed because getBuffer() need not end in a zero. The QString copies the
// characters, so the ICU string may go away afterwards.
QString toQt(const icu::UnicodeString& s) { return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length()); }

icu::UnicodeString toIcu(const QString& s) {
  return icu::UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()));
}

// ICU calls do nothing once the status holds a failure, so one check covers both steps. The
// fallback ignores the locale and keeps six significant digits.
QString numberWith(const icu::number::LocalizedNumberFormatter& f, double value) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString out = f.formatDouble(value, status).toString(status);
  return U_SUCCESS(status) ? toQt(out) : QString::number(value);
}

}  // namespace

QString pattern(double value, const QString& pattern, const QLocale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto symbols = std::make_unique<icu::DecimalFormatSymbols>(icuLocale(locale), status);
  // The format adopts the symbols, hence release(): a unique_ptr still holding them would delete
  // them twice.
  icu::DecimalFormat f(toIcu(pattern), symbols.release(), status);
  if (U_FAILURE(status)) return decimals(value, 3, locale);
  icu::UnicodeString out;
  f.format(value, out);
  return toQt(out);
}

struct Decimals::Formatter {
  std::shared_ptr<const icu::number::LocalizedNumberFormatter> f;
};

namespace {

// Setting a formatter up reads the locale's data and costs more than the labels of a whole
// chart, so each thread keeps the ones it made (ICU's formatters are immutable once built).
std::shared_ptr<const icu::number::LocalizedNumberFormatter> decimalsFormatter(int decimals, const QLocale& locale) {
  // Keyed by locale name and clamped places, so 15 and 20 decimals share an entry. Being
  // thread-local, the map needs no lock.
  thread_local std::map<std::pair<QString, int>, std::shared_ptr<const icu::number::LocalizedNumberFormatter>> made;
  const int places = qBound(0, decimals, 15);
  auto& f = made[{locale.name(), places}];
  // The places are a maximum: with 3 in an English locale, 2.5 stays 2.5 and 1234.5678 becomes
  // 1234.568.
  if (!f)
    f = std::make_shared<const icu::number::LocalizedNumberFormatter>(
        icu::number::NumberFormatter::withLocale(icuLocale(locale))
            .precision(icu::number::Precision::maxFraction(places))
            .grouping(UNUM_GROUPING_OFF)
            // Built at the first use: by default ICU sets it up anew for each of the first three.
            .threshold(1));
  return f;
}

}  // namespace

Decimals::Decimals(int decimals, const QLocale& locale)
    : formatter_(std::make_unique<Formatter>(Formatter{decimalsFormatter(decimals, locale)})) {}

Decimals::~Decimals() = default;

QString Decimals::operator()(double value) const {
  // Infinities and NaN get Qt's spelling, the same in every locale, instead of ICU's symbols.
  if (!std::isfinite(value)) return QString::number(value);
  return numberWith(*formatter_->f, value);
}

QString decimals(double value, int decimals, const QLocale& locale) { return Decimals(decimals, locale)(value); }

QString compact(double value, bool longForm, const QLocale& locale, int significantDigits) {
  auto f = icu::number::NumberFormatter::withLocale(icuLocale(locale))
               .notation(longForm ? icu::number::Notation::compactLong() : icu::number::Notation::compactShort());
  // Zero or less leaves ICU's own rounding for compact notation in place.
  if (significantDigits > 0) f = f.precision(icu::number::Precision::maxSignificantDigits(significantDigits));
  return numberWith(f, value);
}

QString compactCurrency(double value, const QLocale& locale) {
  // The C locale, or a code that is not three characters long, ends up as USD.
  QString code = locale.language() == QLocale::C ? QString() : locale.currencySymbol(QLocale::CurrencyIsoCode);
  if (code.size() != 3) code = QStringLiteral("USD");
  UErrorCode status = U_ZERO_ERROR;
  const icu::CurrencyUnit unit(toIcu(code).getTerminatedBuffer(), status);
  if (U_FAILURE(status)) return compact(value, false, locale);
  const auto f = icu::number::NumberFormatter::withLocale(icuLocale(locale))
                     .notation(icu::number::Notation::compactShort())
                     .unit(unit);
  return numberWith(f, value);
}

QString date(const QDateTime& value, const QString& patternOrSkeleton, bool skeleton, const QLocale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale loc = icuLocale(locale);
  icu::UnicodeString pat = toIcu(patternOrSkeleton);
  // A skeleton names the wanted fields and the locale decides their order and punctuation. A
  // failure of getBestPattern() stays in status and is caught after the format is built.
  if (skeleton) {
    std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(loc, status));
    if (U_FAILURE(status)) return value.toString(Qt::ISODate);
    pat = gen->getBestPattern(pat, status);
  }
  icu::SimpleDateFormat f(pat, loc, status);
  // Past this check the format takes ownership of the zone, built from the offset in force at that
  // instant: -19800 seconds gives 19800 / 3600 = 5 and 19800 % 3600 / 60 = 30, so GMT-05:30.
  if (U_FAILURE(status)) return value.toString(Qt::ISODate);
  // Write the date in the zone the QDateTime was given in.
  f.adoptTimeZone(icu::TimeZone::createTimeZone(
      value.timeSpec() == Qt::UTC ? icu::UnicodeString("GMT")
                                  : toIcu(QString("GMT%1%2:%3")
                                              .arg(value.offsetFromUtc() < 0 ? '-' : '+')
                                              .arg(std::abs(value.offsetFromUtc()) / 3600, 2, 10, QChar('0'))
                                              .arg(std::abs(value.offsetFromUtc()) % 3600 / 60, 2, 10, QChar('0')))));
  icu::UnicodeString out;
  f.format(UDate(value.toMSecsSinceEpoch()), out);
  return toQt(out);
}

// Every {value} is replaced, so a format without it hides the text; an empty format returns the
// text unchanged.
QString applyTemplate(const QString& labelFormat, const QString& text) {
  if (labelFormat.isEmpty()) return text;
  QString out = labelFormat;
  return out.replace("{value}", text);
}

}  // namespace chart::format
