#include "app/ui/style/edge_alignment.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QWidget>

namespace {

void alignTo(QLabel& label, Qt::Alignment alignment) { label.setAlignment(alignment); }
void alignTo(QLineEdit& field, Qt::Alignment alignment) { field.setAlignment(alignment); }
void alignTo(QPlainTextEdit& field, Qt::Alignment alignment) {
  // Each line keeps to the edge whatever its own script's direction.
  QTextOption option = field.document()->defaultTextOption();
  option.setAlignment(alignment & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute));
  field.document()->setDefaultTextOption(option);
}

// Re-aligns its label (or field) whenever its layout direction changes (a reparenting into a
// page of the other direction, or a language switch).
template <class Aligned>
class EdgeKeeper : public QObject {
 public:
  EdgeKeeper(Aligned& label, bool trailing, Qt::Alignment vertical)
      : QObject(&label), label_(label), trailing_(trailing), vertical_(vertical) {
    label.installEventFilter(this);
    apply();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && event->type() == QEvent::LayoutDirectionChange) apply();
    return false;
  }

 private:
  void apply() { alignTo(label_, (trailing_ ? trailingEdge(label_) : leadingEdge(label_)) | vertical_); }

  Aligned& label_;
  bool trailing_;
  Qt::Alignment vertical_;
};

void keepToEdge(QLabel& label, bool trailing, int inset, Qt::Alignment vertical) {
  // The indent applies on the side the text is aligned to, so it follows the edge.
  label.setIndent(inset);
  new EdgeKeeper<QLabel>(label, trailing, vertical);
}

}  // namespace

Qt::Alignment leadingEdge(const QWidget& widget) {
  return Qt::AlignAbsolute | (widget.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
}

Qt::Alignment trailingEdge(const QWidget& widget) {
  return Qt::AlignAbsolute | (widget.isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight);
}

void keepToLeadingEdge(QLabel& label, int inset, Qt::Alignment vertical) { keepToEdge(label, false, inset, vertical); }

void keepToTrailingEdge(QLabel& label, int inset, Qt::Alignment vertical) { keepToEdge(label, true, inset, vertical); }

void keepToLeadingEdge(QLineEdit& field) {
  // A field draws its placeholder by the placeholder's own script, so an English "Search" would
  // sit at the left of an Arabic page without an absolute alignment.
  new EdgeKeeper<QLineEdit>(field, false, Qt::AlignVCenter);
}

void keepToLeadingEdge(QPlainTextEdit& field) { new EdgeKeeper<QPlainTextEdit>(field, false, Qt::AlignTop); }
