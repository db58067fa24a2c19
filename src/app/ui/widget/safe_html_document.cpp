#include "app/ui/widget/safe_html_document.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "app/core/controller/detached_task.h"
#include "app/ui/widget/network_image_loader.h"

namespace {

constexpr int kMaxImageSide = 4096;

// Every attribute of an HTML tag by its lower-case name, the first of a name counting; read once
// per tag, since a payload can hold thousands of tags.
QHash<QString, QString> attributes(const QString& tag) {
  static const QRegularExpression pattern(QStringLiteral("\\b([\\w-]+)\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"));
  QHash<QString, QString> out;
  for (auto it = pattern.globalMatch(tag); it.hasNext();) {
    const auto m = it.next();
    const QString name = m.captured(1).toLower();
    if (!out.contains(name)) out.insert(name, m.captured(3) + m.captured(4) + m.captured(5));
  }
  return out;
}

QString altText(const QHash<QString, QString>& tag) {
  // The alt text is already HTML-escaped where the server escaped it; keep it as text.
  return tag.value(QStringLiteral("alt")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

QString decodedAddress(const QHash<QString, QString>& tag) {
  return tag.value(QStringLiteral("src")).replace(QStringLiteral("&amp;"), QStringLiteral("&")).trimmed();
}

// A numeric width or height of the tag, bounded; 0 where it gives none.
int sizeAttribute(const QHash<QString, QString>& tag, const QString& name) {
  bool ok = false;
  const int value = tag.value(name).toInt(&ok);
  // A picture box the size of a town would be laid out and painted as one.
  return ok && value > 0 ? qMin(value, kMaxImageSide) : 0;
}

// Numeric width and height of the tag, as attributes the document understands.
QString sizeAttributes(const QHash<QString, QString>& tag) {
  QString out;
  for (const QString& name : {QStringLiteral("width"), QStringLiteral("height")})
    if (const int value = sizeAttribute(tag, name); value > 0) out += QStringLiteral(" %1=\"%2\"").arg(name).arg(value);
  return out;
}

// The anchors that mark the first and the last character of the alt text of pending image
// `index`: a named anchor lands on the first character of its text alone, so one anchor round the
// whole alt text would mark only its first letter.
const QString kPendingAnchor = QStringLiteral("veltrane-pending-");
const QString kPendingEndAnchor = QStringLiteral("veltrane-pending-end-");

// Where the last character of escaped HTML text starts: an entity or a surrogate pair is one.
qsizetype lastCharacterStart(const QString& text) {
  qsizetype last = text.size() - 1;
  if (text.endsWith(u';')) {
    const qsizetype amp = text.lastIndexOf(u'&');
    if (amp >= 0 && text.size() - amp <= 10 && text.indexOf(u' ', amp) < 0) return amp;
  }
  if (last > 0 && text[last].isLowSurrogate() && text[last - 1].isHighSurrogate()) --last;
  return last;
}

// The document's own name for the image of `url`: it shows what was added under it, nothing else.
QUrl resourceName(const QString& url) { return QUrl(QStringLiteral("veltrane-image:%1").arg(qHash(url))); }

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

SafeHtmlDocument::SafeHtmlDocument(QObject* parent) : QTextDocument(parent) {
  // Only shown, never edited by hand: the images put in keep no undo history.
  setUndoRedoEnabled(false);
}

QString SafeHtmlDocument::sanitize(const QString& html) {
  return sanitize(html, [](const QString& tag) { return altText(attributes(tag)); });
}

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
  pending_.clear();
  placeholders_.clear();
  // Cut before anything else reads it, so no step works on more than the bound.
  const QString markup = html_.left(kMaxMarkupChars);
  setHtml(
      bounded(sanitize(markup, [this](const QString& tag) { return imageHtml(tag); }), html_.size() > markup.size()));
  collectPlaceholders();
}

QUrl SafeHtmlDocument::addImage(const QString& url, const QImage& image) {
  auto it = shown_.find(url);
  if (it == shown_.end()) {
    // The loader hands images over in the display's format: this is no conversion, only a wrap.
    it = shown_.insert(url, QPixmap::fromImage(image));
    ++imagesAdded_;
  }
  const QUrl name = resourceName(url);
  addResource(QTextDocument::ImageResource, name, *it);
  return name;
}

QString SafeHtmlDocument::imageHtml(const QString& tagText) {
  const QHash<QString, QString> tag = attributes(tagText);
  const QString url = decodedAddress(tag);
  if (!shown_.contains(url) && NetworkImageLoader::isLoadable(QUrl(url)))
    if (const QImage cached = NetworkImageLoader::instance()->cached(url); !cached.isNull()) addImage(url, cached);
  if (shown_.contains(url))
    return QStringLiteral("<img src=\"%1\"%2>").arg(addImage(url, {}).toString(), sizeAttributes(tag));
  if (!NetworkImageLoader::isLoadable(QUrl(url))) return altText(tag);
  // Not in the cache, so the loader goes to the network: the answer comes on a later turn, and
  // takes the place of the alt text marked here. An empty one is a zero-width space, so it has
  // a place in the text.
  if (!requested_.contains(url)) {
    requested_.insert(url);
    // Started on the next turn: the first paint of a payload of many images waits for none.
    if (toFetch_.isEmpty())
      QTimer::singleShot(0, this, [this] {
        for (QString& address : std::exchange(toFetch_, {})) startDetached(fetch(std::move(address)));
      });
    toFetch_.append(url);
  }
  // Spaces at either end would fold into the text beside it, and the last letter's mark with them.
  QString alt = altText(tag).trimmed();
  if (alt.isEmpty()) alt = QChar(0x200B);
  pending_.append({url, sizeAttribute(tag, QStringLiteral("width")), sizeAttribute(tag, QStringLiteral("height")), {}});
  const qsizetype index = pending_.size() - 1;
  const qsizetype last = lastCharacterStart(alt);
  const QString first = QStringLiteral("<a name=\"%1%2\">%3</a>").arg(kPendingAnchor).arg(index);
  if (last == 0) return first.arg(alt);
  return first.arg(alt.left(last)) +
         QStringLiteral("<a name=\"%1%2\">%3</a>").arg(kPendingEndAnchor).arg(index).arg(alt.mid(last));
}

void SafeHtmlDocument::collectPlaceholders() {
  if (pending_.isEmpty()) return;
  // Per pending image, where its alt text starts and ends; -1 where no mark was laid out.
  QList<std::pair<int, int>> spans(pending_.size(), {-1, -1});
  const auto indexAfter = [this](const QString& anchor, const QString& prefix) -> qsizetype {
    bool ok = false;
    const qsizetype index = QStringView(anchor).mid(prefix.size()).toInt(&ok);
    return ok && index >= 0 && index < pending_.size() ? index : -1;
  };
  for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      int end = fragment.position() + fragment.length();
      // The mark may land on half of a surrogate pair; the letter is the pair.
      if (characterAt(end - 1).isHighSurrogate()) ++end;
      for (const QString& anchor : fragment.charFormat().anchorNames()) {
        if (anchor.startsWith(kPendingEndAnchor)) {
          if (const qsizetype index = indexAfter(anchor, kPendingEndAnchor); index >= 0) spans[index].second = end;
        } else if (anchor.startsWith(kPendingAnchor)) {
          if (const qsizetype index = indexAfter(anchor, kPendingAnchor); index >= 0)
            spans[index] = {fragment.position(), qMax(spans[index].second, end)};
        }
      }
    }
  }
  for (qsizetype index = 0; index < pending_.size(); ++index) {
    const auto [start, end] = spans[index];
    // A start cut off by the bounds leaves nothing to replace.
    if (start < 0 || end <= start) continue;
    Pending placed = pending_[index];
    placed.place = QTextCursor(this);
    placed.place.setPosition(start);
    placed.place.setPosition(end, QTextCursor::KeepAnchor);
    placeholders_[placed.url].append(placed);
  }
}

void SafeHtmlDocument::showArrivals() {
  const QHash<QString, QImage> arrivals = std::exchange(arrivals_, {});
  QStringList shown;
  QTextCursor edit(this);
  // One edit for the whole turn: the layout follows once, and only where images went in.
  edit.beginEditBlock();
  for (auto it = arrivals.cbegin(); it != arrivals.cend(); ++it) {
    const QUrl name = addImage(it.key(), it.value());
    for (Pending& placed : placeholders_.take(it.key())) {
      if (!placed.place.hasSelection()) continue;
      QTextImageFormat format;
      // The alt text's own format (a link, a font) goes on with the image, not its marker.
      format.merge(placed.place.charFormat());
      format.clearProperty(QTextFormat::AnchorName);
      format.setAnchor(!format.anchorHref().isEmpty());
      format.setName(name.toString());
      if (placed.width > 0) format.setWidth(placed.width);
      if (placed.height > 0) format.setHeight(placed.height);
      // In after the alt text, which then goes: a placeholder right before or after this one
      // keeps its own bounds whichever image comes first (a cursor ending where an image is
      // inserted would take it in).
      const int start = placed.place.selectionStart(), end = placed.place.selectionEnd();
      QTextCursor at(this);
      at.setPosition(end);
      at.insertImage(format);
      at.setPosition(start);
      at.setPosition(end, QTextCursor::KeepAnchor);
      at.removeSelectedText();
    }
    shown.append(it.key());
  }
  edit.endEditBlock();
  for (const QString& url : std::as_const(shown)) emit imageShown(url);
}

QCoro::Task<> SafeHtmlDocument::fetch(QString url) {
  QPointer<SafeHtmlDocument> self(this);
  const QImage image = co_await NetworkImageLoader::load(url);
  // The document owns what it shows; the frame only its copy of the image.
  if (!self || image.isNull()) co_return;
  // Gathered: the images of one turn go in together, on the next.
  if (self->arrivals_.isEmpty())
    QTimer::singleShot(0, self, [self] {
      if (self) self->showArrivals();
    });
  self->arrivals_.insert(url, image);
}

QVariant SafeHtmlDocument::loadResource(int, const QUrl&) { return {}; }
