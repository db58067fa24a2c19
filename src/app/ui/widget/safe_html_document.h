#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextDocument>
#include <functional>
#include <qcoro/qcorotask.h>

// A text document for server HTML. It loads nothing of its own accord: no local file, no Qt
// resource, no data address; scripts never run and their text is dropped. An image shows its alt
// text in its place; one with an https address is fetched through the cached network-image
// loader and takes the alt text's place once it has arrived (an image that fails keeps it).
// What is laid out is bounded, so laying it out stays short whatever the server sends: text past
// kMaxTextChars, elements past kMaxElements and markup past kMaxMarkupChars are cut with a note
// at the end, elements nested deeper than kMaxDepth lose their tags (their text stays), and a
// word longer than kMaxWordChars may break.
class SafeHtmlDocument : public QTextDocument {
  Q_OBJECT
 public:
  static constexpr qsizetype kMaxMarkupChars = 256 * 1024;
  static constexpr qsizetype kMaxTextChars = 20'000;
  static constexpr int kMaxElements = 4'000;
  static constexpr int kMaxDepth = 32;
  static constexpr int kMaxWordChars = 60;

  explicit SafeHtmlDocument(QObject* parent = nullptr);

  // The note that ends content cut at a bound.
  static QString cutNote();
  // `html` within the bounds above; `cutBefore` says it was already cut, so it ends with the note.
  static QString bounded(const QString& html, bool cutBefore = false);

  void setServerHtml(const QString& html);
  // The HTML as given to the document while no image has arrived.
  static QString sanitize(const QString& html);

 signals:
  // An image arrived and the document was laid out again with it.
  void imageShown(const QString& url);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  // `image` gives what stands for one <img> tag (the whole tag as written).
  static QString sanitize(const QString& html, const std::function<QString(const QString&)>& image);
  void render();
  QString imageHtml(const QString& tag);
  QCoro::Task<> fetch(QString url);

  QString html_;
  QHash<QString, QImage> arrived_;
  QSet<QString> requested_;
};
