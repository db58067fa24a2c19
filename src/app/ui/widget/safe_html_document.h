#pragma once

#include <QTextDocument>

// A text document for server HTML. It loads nothing: no local file, no Qt resource, no
// remote address, no data address. Images show their alt text in their place; scripts
// never run and their text is dropped.
class SafeHtmlDocument : public QTextDocument {
  Q_OBJECT
 public:
  explicit SafeHtmlDocument(QObject* parent = nullptr);

  void setServerHtml(const QString& html);
  // The HTML as it is given to the document.
  static QString sanitize(const QString& html);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};
