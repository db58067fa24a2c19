#pragma once

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace pdf {

class LoadedDocument;

// Adds form fields with their appearances to the pages of a loaded document, in each page's
// top-left points. Buttons get on and off appearances, so readers and fillers can switch them.
// Text and choices are drawn in Helvetica 10.
class FormFieldBuilder {
 public:
  explicit FormFieldBuilder(LoadedDocument& document);

  void addText(int page, const QString& name, const QRectF& rect, const QString& value = {});
  void addCheckBox(int page, const QString& name, const QRectF& rect, bool checked);
  // One widget per option; `selected` may be empty for none.
  void addRadioGroup(int page, const QString& name, const QList<QPair<QString, QRectF>>& options,
                     const QString& selected);
  void addComboBox(int page, const QString& name, const QRectF& rect, const QStringList& options, const QString& value);
  void addListBox(int page, const QString& name, const QRectF& rect, const QStringList& options,
                  const QStringList& values, bool multiSelect);
  void addSignature(int page, const QString& name, const QRectF& rect);

 private:
  void addChoice(int page, const QString& name, const QRectF& rect, const QStringList& options,
                 const QStringList& values, int flags);

  LoadedDocument& document_;
};

}  // namespace pdf
