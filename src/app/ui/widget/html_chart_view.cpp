/*
 * Lays out a centred title above a read-only text view that holds the payload's server HTML. The
 * constructor does most of the work: it picks the HTML by group, loads it into the document and
 * ties the text view's height to the document's size. The finished column then goes either into a
 * scroll area or straight into the view, depending on isFullScreen.
 */
#include "app/ui/widget/html_chart_view.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/ui/widget/safe_html_document.h"

namespace {

QString buildText(const DemoUsageModel& model) { return model.htmlGroup1; }
QString buildPicture(const DemoUsageModel& model) { return model.htmlGroup2; }
QString buildWidget(const DemoUsageModel& model) { return model.htmlGroup7; }

}  // namespace

QString HtmlChartView::getContent(const DemoUsageModel& model) {
  switch (model.basicWidgetGroupId) {
    case BasicWidgetGroupId::group1: return buildText(model);
    case BasicWidgetGroupId::group2: return buildPicture(model);
    case BasicWidgetGroupId::group7: return buildWidget(model);
    // Any other group leaves the content blank under the title.
    default: return {};
  }
}

HtmlChartView::HtmlChartView(const DemoUsageModel& model, bool isFullScreen, QWidget* parent)
    : QWidget(parent), title_(model.title), scrollable_(!isFullScreen) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(8, 8, 8, 8);

  auto* title = new QLabel(model.title);
  // Markup in the title is shown as typed, not interpreted.
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignHCenter);
  title->setWordWrap(true);
  QFont font = title->font();
  font.setPixelSize(12);
  title->setFont(font);
  layout->addWidget(title);

  content_ = new QTextEdit;
  auto* document = new SafeHtmlDocument(content_);
  QTextOption option = document->defaultTextOption();
  option.setAlignment(Qt::AlignHCenter);
  document->setDefaultTextOption(option);
  document->setServerHtml(getContent(model));
  content_->setDocument(document);
  content_->setReadOnly(true);
  content_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  content_->setFrameShape(QFrame::NoFrame);
  // The edit needs no bar of its own, as fit keeps it as tall as its text.
  content_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_->viewport()->setAutoFillBackground(false);
  // The content is as tall as its text, so only the whole view scrolls.
  const auto fit = [this](const QSizeF& size) { content_->setFixedHeight(int(std::ceil(size.height())) + 2); };
  // A new width rewraps the text and so can change the document's size; the direct call after the
  // connection covers the size it already has. A height of 120.4 gives 121 + 2 = 123 pixels.
  connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, content_, fit);
  fit(document->size());
  layout->addWidget(content_);
  layout->addStretch();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (scrollable_) {
    auto* scroll = new QScrollArea;
    // The column follows the scroll area's width, so the text wraps to it instead of needing a
    // sideways scroll.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(column);
    outer->addWidget(scroll);
  } else {
    outer->addWidget(column);
  }
}

QString HtmlChartView::titleText() const { return title_; }

QString HtmlChartView::contentText() const { return content_->document()->toPlainText(); }

QWidget* buildHTML(const DemoUsageModel& model, const ChartKey& key, bool isFullScreen) {
  auto* view = new HtmlChartView(model, isFullScreen);
  key.attach(view);
  return view;
}
