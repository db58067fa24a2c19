#pragma once

#include <QPointer>
#include <QStackedWidget>

#include "app/ui/widget/chart_context.h"

class QLabel;
class QToolButton;

// The body of the report screens and drill-downs: a centred progress indicator, a centred
// text (size 14: no records in the user's language, or a failure's message), or the content.
class ReportArea : public QStackedWidget {
  Q_OBJECT
 public:
  explicit ReportArea(QWidget* parent = nullptr);

  void showLoading();
  void showText(const QString& text);
  // "No Records" in the user's language.
  void showNoRecords();
  // Shows `content` in place of the former one, which is deleted; the area takes it.
  void showContent(QWidget* content);

  QLabel* label() const { return label_; }
  QWidget* content() const { return content_; }
  bool isShowingContent() const { return content_ && currentWidget() == content_; }

  // The app's chosen language (never the system's locale, which a widget inherits) and the
  // theme the widget is shown in, for a chart built there.
  static ChartContext chartContextOf(const QWidget* widget);
  // "No Records" in the language of the current locale.
  static QString noRecordsText();
  // A title-bar action of the report screens: an icon of the icon font in the theme's colour.
  static QToolButton* actionButton(const char* name, char32_t icon, const QString& tip);

 signals:
  // The theme or the language changed: what the area shows is to be made again.
  void lookChanged();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* loading_;
  QLabel* label_;
  QPointer<QWidget> content_;
};
