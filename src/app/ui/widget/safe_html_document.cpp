#include "app/ui/widget/safe_html_document.h"

#include <QRegularExpression>

SafeHtmlDocument::SafeHtmlDocument(QObject* parent) : QTextDocument(parent) {}

QString SafeHtmlDocument::sanitize(const QString& html) {
  static const QRegularExpression script(QStringLiteral("<script\\b.*?(</script\\s*>|$)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression alt(QStringLiteral("\\balt\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                      QRegularExpression::CaseInsensitiveOption);
  QString text = html;
  text.remove(script);
  QString out;
  qsizetype last = 0;
  for (auto it = image.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    const auto a = alt.match(m.captured());
    if (a.hasMatch()) {
      // The alt text is already HTML-escaped where the server escaped it; keep it as text.
      QString altText = a.captured(2) + a.captured(3) + a.captured(4);
      out += altText.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    }
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

void SafeHtmlDocument::setServerHtml(const QString& html) { setHtml(sanitize(html)); }

QVariant SafeHtmlDocument::loadResource(int, const QUrl&) { return {}; }
