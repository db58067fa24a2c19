#include "app/ui/widget/safe_html_document.h"

#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include "app/core/controller/detached_task.h"
#include "app/ui/widget/network_image_loader.h"

namespace {

constexpr int kMaxImageSide = 4096;

// The value of attribute `name` of an HTML tag, entity-decoded as far as addresses need it.
QString attribute(const QString& tag, const QString& name) {
  // One pattern for every name, made once: a payload can hold thousands of tags.
  static const QRegularExpression pattern(QStringLiteral("\\b([\\w-]+)\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"));
  for (auto it = pattern.globalMatch(tag); it.hasNext();) {
    const auto m = it.next();
    if (m.capturedView(1).compare(name, Qt::CaseInsensitive) == 0) return m.captured(3) + m.captured(4) + m.captured(5);
  }
  return {};
}

QString altText(const QString& tag) {
  // The alt text is already HTML-escaped where the server escaped it; keep it as text.
  return attribute(tag, QStringLiteral("alt"))
      .replace(u'<', QStringLiteral("&lt;"))
      .replace(u'>', QStringLiteral("&gt;"));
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
    // A picture box the size of a town would be laid out and painted as one.
    if (ok && value > 0) out += QStringLiteral(" %1=\"%2\"").arg(name).arg(qMin(value, kMaxImageSide));
  }
  return out;
}

// Elements that never have content, so never open a level.
bool isVoidElement(QStringView name) {
  static const QStringList names{QStringLiteral("area"), QStringLiteral("base"),   QStringLiteral("br"),
                                 QStringLiteral("col"),  QStringLiteral("embed"),  QStringLiteral("hr"),
                                 QStringLiteral("img"),  QStringLiteral("input"),  QStringLiteral("link"),
                                 QStringLiteral("meta"), QStringLiteral("source"), QStringLiteral("wbr")};
  return names.contains(name.toString(), Qt::CaseInsensitive);
}

// The name of the element a tag's text (between < and >) opens or closes.
QStringView tagName(QStringView tag) {
  qsizetype begin = tag.startsWith(u'/') ? 1 : 0;
  qsizetype end = begin;
  while (end < tag.size() && (tag[end].isLetterOrNumber() || tag[end] == u'-')) ++end;
  return tag.mid(begin, end - begin);
}

}  // namespace

QString SafeHtmlDocument::cutNote() { return QStringLiteral("The rest of this content is too long to show."); }

QString SafeHtmlDocument::bounded(const QString& html, bool cutBefore) {
  const QStringView in = QStringView(html).left(kMaxMarkupChars);
  bool cut = cutBefore || html.size() > kMaxMarkupChars;
  QString out;
  out.reserve(in.size() + in.size() / kMaxWordChars + 64);
  // Per open element, its name when its tag was kept (not past the depth bound), else "".
  QStringList open;
  int kept = 0;
  qsizetype text = 0;
  int word = 0;
  qsizetype i = 0;
  while (i < in.size()) {
    const QChar c = in[i];
    const QChar next = i + 1 < in.size() ? in[i + 1] : QChar();
    // "<" before anything but a name, "/" or "!" is text, as the document reads it.
    if (c == u'<' && (next.isLetter() || next == u'/' || next == u'!' || next == u'?')) {
      if (in.mid(i).startsWith(u"<!--")) {
        const qsizetype end = in.indexOf(u"-->", i + 4);
        i = end < 0 ? in.size() : end + 3;
        continue;
      }
      const qsizetype end = in.indexOf(u'>', i + 1);
      if (end < 0) break;  // an unclosed tag at the end shows nothing
      const QStringView tag = in.mid(i + 1, end - i - 1);
      i = end + 1;
      const QStringView name = tagName(tag);
      if (name.isEmpty()) continue;  // <!DOCTYPE>, <?xml ...?> and the like
      word = 0;
      if (tag.startsWith(u'/')) {
        if (!open.isEmpty() && !open.takeLast().isEmpty()) out += u'<' + tag.toString() + u'>';
        continue;
      }
      if (++kept > kMaxElements) {
        cut = true;
        break;
      }
      const bool opens = !tag.endsWith(u'/') && !isVoidElement(name);
      const bool keep = !opens || open.size() < kMaxDepth;
      if (opens) open.append(keep ? name.toString() : QString());
      if (keep) out += u'<' + tag.toString() + u'>';
      continue;
    }
    if (++text > kMaxTextChars) {
      cut = true;
      break;
    }
    if (c.isSpace()) {
      word = 0;
    } else if (++word > kMaxWordChars) {
      // A zero-width space: a place where the line may break, invisible where it does not.
      out += QChar(0x200B);
      word = 1;
    }
    if (c == u'&') {
      // An entity counts as one character.
      const qsizetype end = in.indexOf(u';', i);
      if (end > i && end - i <= 10) {
        out += in.mid(i, end - i + 1);
        i = end + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  if (cut) {
    for (qsizetype k = open.size() - 1; k >= 0; --k)
      if (!open[k].isEmpty()) out += QStringLiteral("</%1>").arg(open[k]);
    out += QStringLiteral("<p><i>%1</i></p>").arg(cutNote());
  }
  return out;
}

SafeHtmlDocument::SafeHtmlDocument(QObject* parent) : QTextDocument(parent) {}

QString SafeHtmlDocument::sanitize(const QString& html) { return sanitize(html, altText); }

QString SafeHtmlDocument::sanitize(const QString& html, const std::function<QString(const QString&)>& image) {
  static const QRegularExpression script(
      QStringLiteral("<script\\b.*?(</script\\s*>|$)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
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
  // Cut before anything else reads it, so no step works on more than the bound.
  const QString markup = html_.left(kMaxMarkupChars);
  setHtml(
      bounded(sanitize(markup, [this](const QString& tag) { return imageHtml(tag); }), html_.size() > markup.size()));
}

QString SafeHtmlDocument::imageHtml(const QString& tag) {
  const QString url = decodedAddress(tag);
  if (!arrived_.contains(url) && NetworkImageLoader::isLoadable(QUrl(url)))
    if (const QImage cached = NetworkImageLoader::instance()->cached(url); !cached.isNull())
      arrived_.insert(url, cached);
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
