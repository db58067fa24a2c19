#include "samples/pdf/form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QFuture>
#include <QPointer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "app/ui/theme/theme_data.h"
#include "app/ui/widget/pdf_check_progress.h"
#include "model/model.h"
#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "samples/pdf/pdf_checked_make.h"
#include "samples/pdf/pdf_sample_assets.h"
#include "samples/pdf/pdf_sample_fields.h"

namespace form_sample {
namespace {

const QString formTemplatePath = QStringLiteral("assets/pdf/form_template.pdf");

class FormFillingPdfState : public SampleViewState {
 public:
  QWidget* build() override {
    auto* screen = new QWidget;
    // The sample model's theme comes first; it is never set, so the app's own theme shows.
    if (const auto& theme = model().themeData) screen->setPalette(theme->palette());
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(10, 10, 10, 10);
    auto* form = new QFormLayout;
    column->addLayout(form);
    auto edit = [&](const QString& label, QString& value) {
      auto* line = new QLineEdit(value);
      line->setObjectName(label);
      QObject::connect(line, &QLineEdit::textEdited, line, [&value](const QString& text) { value = text; });
      form->addRow(label, line);
    };
    edit(QStringLiteral("Name"), nameController_);
    edit(QStringLiteral("E-mail"), emailController_);
    edit(QStringLiteral("Date of birth"), dateController_);

    auto* radios = new QHBoxLayout;
    auto* group = new QButtonGroup(screen);
    const QStringList genders{QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Unspecified")};
    for (int i = 0; i < genders.size(); ++i) {
      auto* radio = new QRadioButton(genders[i]);
      radio->setChecked(i == choiceValue_);
      group->addButton(radio, i);
      radios->addWidget(radio);
    }
    QObject::connect(group, &QButtonGroup::idClicked, screen, [this](int id) { choiceValue_ = id; });
    form->addRow(QStringLiteral("Gender"), radios);

    auto* states = new QComboBox;
    states->setObjectName(QStringLiteral("State"));
    // The template's own choices; until they are read (on a worker: the file goes through the
    // document checker first) the list holds the chosen one.
    states->addItems(states_.isEmpty() ? QStringList{stateName_} : states_);
    states->setCurrentText(stateName_);
    if (states_.isEmpty()) startDetached(readStates(this, states));
    QObject::connect(states, &QComboBox::textActivated, screen, [this](const QString& text) { stateName_ = text; });
    form->addRow(QStringLiteral("State"), states);

    auto* newsletter = new QCheckBox(QStringLiteral("Send me the newsletter"));
    newsletter->setChecked(isChecked_);
    QObject::connect(newsletter, &QCheckBox::toggled, screen, [this](bool on) { isChecked_ = on; });
    form->addRow(QStringLiteral("Newsletter"), newsletter);

    auto* submit = new QPushButton(QStringLiteral("Submit"));
    QObject::connect(submit, &QPushButton::clicked, screen, [this] {
      startDetached(fillForm(&widget(),
                             {nameController_, emailController_, dateController_, choiceValue_, stateName_, isChecked_},
                             notice_));
    });
    column->addWidget(submit, 0, Qt::AlignHCenter);
    notice_ = pdfUndrawnNotice({});
    column->addWidget(notice_);
    column->addStretch();
    // Drawn from the page's own palette: the style's frames and indicators take an outline from
    // the window colour, which vanished on the dark page.
    const QPalette page = screen->palette();
    screen->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
                       " padding: 4px 6px; }"
                       "QPushButton { background: %4; color: %5; border: none; border-radius: 4px;"
                       " padding: 8px 20px; }")
            .arg(page.color(QPalette::Base).name(), page.color(QPalette::Text).name(), page.color(QPalette::Mid).name(),
                 page.color(QPalette::Highlight).name(), page.color(QPalette::HighlightedText).name()));
    pdfAccentIndicators(screen, page.color(QPalette::Highlight), page.color(QPalette::Mid), page.color(QPalette::Base));
    return screen;
  }

 private:
  // Fills the list once the template's choices are read. The list belongs to the screen this
  // state built; while it is there, so is the state. The check shows over the view while it runs
  // long; a cancelled or refused one leaves the list with the chosen state, and Submit tells why.
  static QCoro::Task<void> readStates(FormFillingPdfState* state, QPointer<QComboBox> list) {
    const QByteArray bytes = readSampleAsset(formTemplatePath);
    const pdf::DocumentCheck::Outcome checked =
        co_await PdfCheckProgress::checked(&state->widget(), bytes, pdf::DocumentCheck::Use::edit);
    if (!checked.passed) {
      if (!checked.cancelled) qWarning() << "The form template has no state list:" << checked.refusal;
      co_return;
    }
    // The worker owns its copies of the bytes and the outcome.
    const QFuture<QStringList> reading = QtConcurrent::run([bytes, checked] {
      try {
        pdf::LoadedDocument document(bytes, {}, checked);
        const pdf::FormFields fields(document);
        return fields.field(fields.indexOf(QStringLiteral("state"))).options;
      } catch (const std::exception& error) {
        qWarning() << "The form template has no state list:" << error.what();
        return QStringList();
      }
    });
    const QStringList options = co_await reading;
    if (!list || options.isEmpty()) co_return;
    state->states_ = options;
    list->clear();
    list->addItems(options);
    list->setCurrentText(state->stateName_);
  }

  // Takes the fields as they are at the press; the screen's notice says which characters could not be
  // drawn. The worker writes `undrawn` before the future ends; nothing of the state is touched after
  // the wait, and the view and notice only through their guards.
  static QCoro::Task<void> fillForm(QPointer<QWidget> view, FormFillingValues values, QPointer<QLabel> notice) {
    const QByteArray form = readSampleAsset(formTemplatePath);
    QString undrawn;
    const CheckedPdfMake make = [values, &undrawn](const QByteArray& bytes,
                                                   const pdf::DocumentCheck::Outcome& checked) {
      return makeFilledFormPdf(bytes, values, &undrawn, checked);
    };
    const std::optional<QByteArray> made = co_await madeFromCheckedPdf(view, form, make, QStringLiteral("Form"));
    if (!made) co_return;
    if (notice) setPdfUndrawnNotice(notice, undrawn);
    co_await FileSaveHelper::saveAndLaunchFile(*made, QStringLiteral("form.pdf"));
  }

  QString dateController_ = QLocale(QLocale::English).toString(QDate(2000, 5, 12), QStringLiteral("MMMM d, yyyy"));
  QString nameController_ = QStringLiteral("Johan Lindqvist");
  QString emailController_ = QStringLiteral("johan.lindqvist@example.com");
  int choiceValue_ = 0;
  QString stateName_ = QStringLiteral("Alabama");
  bool isChecked_ = true;
  QDateTime selectedDate_ = QDateTime::currentDateTime();
  QStringList states_;
  QPointer<QLabel> notice_;  // the screen's, gone when it is rebuilt or closed
};

}  // namespace
}  // namespace form_sample

QByteArray makeFilledFormPdf(const QByteArray& templateBytes, const FormFillingValues& values, QString* undrawn) {
  return makeFilledFormPdf(templateBytes, values, undrawn, pdf::LoadedDocument::checkedForEditing(templateBytes));
}

QByteArray makeFilledFormPdf(const QByteArray& templateBytes, const FormFillingValues& values, QString* undrawn,
                             const pdf::DocumentCheck::Outcome& checked) {
  pdf::LoadedDocument document(templateBytes, {}, checked);
  pdf::FormFields fields(document);
  auto index = [&](const char* name) {
    const int i = fields.indexOf(QString::fromLatin1(name));
    if (i < 0) throw std::invalid_argument(std::string("The form template has no field ") + name);
    return i;
  };
  fields.setText(index("name"), values.name);
  fields.setText(index("email"), values.email);
  fields.setText(index("dob"), values.date);
  const int gender = index("gender");
  const QStringList genders = fields.field(gender).options;
  if (values.choice < 0 || values.choice >= genders.size())
    throw std::invalid_argument("The form template has no gender " + std::to_string(values.choice));
  fields.select(gender, {genders[values.choice]});
  fields.select(index("state"), {values.state});
  fields.setChecked(index("newsletter"), values.checked);
  const QString notDrawn = fields.generateAppearances();
  if (undrawn) *undrawn = notDrawn;
  return document.save();
}

std::unique_ptr<SampleViewState> FormFillingPdf::createState() {
  return std::make_unique<form_sample::FormFillingPdfState>();
}
