#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <qcoro/qcorotask.h>

// A text document for server HTML. It loads nothing of its own accord: no local file, no Qt
// resource, no data address; scripts never run and their text is dropped. An image shows its alt
// text in its place; one with an https address is fetched through the cached network-image
// loader and takes the alt text's place once it has arrived (an image that fails keeps it). The
// images that arrive within one turn of the event loop are put in together, each in place of its
// alt text, without laying the rest out again, and each is made a pixmap once.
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

  // The images made pixmaps so far: each once, however many arrive after it.
  int imagesAdded() const { return imagesAdded_; }

 signals:
  // An image arrived and stands in the document in place of its alt text.
  void imageShown(const QString& url);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  // `image` gives what stands for one <img> tag (the whole tag as written).
  static QString sanitize(const QString& html, const std::function<QString(const QString&)>& image);
  // An image not yet arrived: its address, the size its tag asks for (0 where it asks none) and,
  // once laid out, its alt text selected (the selection moves with the edits before it).
  struct Pending {
    QString url;
    int width = 0;
    int height = 0;
    QTextCursor place;
  };

  void render();
  QString imageHtml(const QString& tagText);
  // The resource of an arrived image under the document's own name for it, made once.
  QUrl addImage(const QString& url, const QImage& image);
  // Finds the alt texts that stand for pending images in what render() laid out.
  void collectPlaceholders();
  // Puts every image that arrived since the last turn in place of its alt texts.
  void showArrivals();
  QCoro::Task<> fetch(QString url);

  QString html_;
  // The pixmap of each arrived image, by address.
  QHash<QString, QPixmap> shown_;
  QSet<QString> requested_;
  // Addresses of the last render whose fetch starts on the next turn.
  QStringList toFetch_;
  // Per placeholder anchor of the last render, the image it stands for.
  QList<Pending> pending_;
  // Per address, the alt texts laid out for it.
  QHash<QString, QList<Pending>> placeholders_;
  QHash<QString, QImage> arrivals_;
  int imagesAdded_ = 0;
};
