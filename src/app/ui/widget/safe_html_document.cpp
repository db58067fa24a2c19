#include "app/ui/widget/safe_html_document.h"

#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include "app/core/controller/detached_task.h"
#include "app/ui/widget/network_image_loader.h"

namespace {

// The value of attribute `name` of an HTML tag, entity-decoded as far as addresses need it.
QString attribute(const QString& tag, const QString& name) {
  const QRegularExpression pattern(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                                   QRegularExpression::CaseInsensitiveOption);
  const auto m = pattern.match(tag);
  return m.hasMatch() ? m.captured(2) + m.captured(3) + m.captured(4) : QString();
}

QString altText(const QString& tag) {
  // The alt text is already HTML-escaped where the server escaped it; keep it as text.
  return attribute(tag, QStringLiteral("alt")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

QString decodedAddress(const QString& tag) {
  return attribute(tag, QStringLiteral("src")).replace(QStringLiteral("&amp;"), QStringLiteral("&")).trimmed();
}

// Numeric width and height of the tag, as attributes the document understands.
QString sizeAttributes(const QString& tag) {
  QString out;
  for (const QString& name : {QStringLiteral("width"), QStringLiteral("height")}) {
    bool ok = false;
    const int value = attribute(tag, name).toInt(&ok);
    if (ok && value > 0) out += QStringLiteral(" %1=\"%2\"").arg(name).arg(value);
  }
  return out;
}

}  // namespace

SafeHtmlDocument::SafeHtmlDocument(QObject* parent) : QTextDocument(parent) {}

QString SafeHtmlDocument::sanitize(const QString& html) { return sanitize(html, altText); }

QString SafeHtmlDocument::sanitize(const QString& html, const std::function<QString(const QString&)>& image) {
  static const QRegularExpression script(QStringLiteral("<script\\b.*?(</script\\s*>|$)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tag(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  QString text = html;
  text.remove(script);
  QString out;
  qsizetype last = 0;
  for (auto it = tag.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    out += image(m.captured());
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

void SafeHtmlDocument::setServerHtml(const QString& html) {
  html_ = html;
  render();
}

void SafeHtmlDocument::render() {
  setHtml(sanitize(html_, [this](const QString& tag) { return imageHtml(tag); }));
}

QString SafeHtmlDocument::imageHtml(const QString& tag) {
  const QString url = decodedAddress(tag);
  if (!arrived_.contains(url) && NetworkImageLoader::isLoadable(QUrl(url)))
    if (const QImage cached = NetworkImageLoader::instance()->cached(url); !cached.isNull()) arrived_.insert(url, cached);
  if (const auto it = arrived_.constFind(url); it != arrived_.cend()) {
    // A name of the document's own: the document shows what was added under it, nothing else.
    const QUrl name(QStringLiteral("veltrane-image:%1").arg(qHash(url)));
    addResource(QTextDocument::ImageResource, name, *it);
    return QStringLiteral("<img src=\"%1\"%2>").arg(name.toString(), sizeAttributes(tag));
  }
  // Not in the cache, so the loader goes to the network: the answer comes on a later turn.
  if (NetworkImageLoader::isLoadable(QUrl(url)) && !requested_.contains(url)) {
    requested_.insert(url);
    startDetached(fetch(url));
  }
  return altText(tag);
}

QCoro::Task<> SafeHtmlDocument::fetch(QString url) {
  QPointer<SafeHtmlDocument> self(this);
  const QImage image = co_await NetworkImageLoader::load(url);
  if (!self || image.isNull()) co_return;
  self->arrived_.insert(url, image);
  self->render();
  emit self->imageShown(url);
}

QVariant SafeHtmlDocument::loadResource(int, const QUrl&) { return {}; }
