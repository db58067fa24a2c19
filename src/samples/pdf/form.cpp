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
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

#include "app/core/controller/detached_task.h"
#include "app/ui/theme/theme_data.h"
#include "model/model.h"
#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "samples/pdf/helper/save_file_mobile.h"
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
    states->addItems(stateOptions());
    states->setCurrentText(stateName_);
    QObject::connect(states, &QComboBox::textActivated, screen, [this](const QString& text) { stateName_ = text; });
    form->addRow(QStringLiteral("State"), states);

    auto* newsletter = new QCheckBox(QStringLiteral("Send me the newsletter"));
    newsletter->setChecked(isChecked_);
    QObject::connect(newsletter, &QCheckBox::toggled, screen, [this](bool on) { isChecked_ = on; });
    form->addRow(QStringLiteral("Newsletter"), newsletter);

    auto* submit = new QPushButton(QStringLiteral("Submit"));
    QObject::connect(submit, &QPushButton::clicked, screen, [this] {
      startDetached(fillForm({nameController_, emailController_, dateController_, choiceValue_, stateName_, isChecked_},
                             notice_));
    });
    column->addWidget(submit, 0, Qt::AlignHCenter);
    notice_ = pdfUndrawnNotice({});
    column->addWidget(notice_);
    column->addStretch();
    return screen;
  }

 private:
  // The template's own choices, read once.
  const QStringList& stateOptions() {
    if (states_.isEmpty()) {
      try {
        pdf::LoadedDocument document(readSampleAsset(formTemplatePath));
        const pdf::FormFields fields(document);
        states_ = fields.field(fields.indexOf(QStringLiteral("state"))).options;
      } catch (const std::exception& error) {
        qWarning() << "The form template has no state list:" << error.what();
      }
    }
    return states_;
  }

  // Takes the fields as they are at the press; the screen's notice says, before the wait, which
  // characters could not be drawn. Nothing of the state is touched after the wait.
  static QCoro::Task<void> fillForm(FormFillingValues values, QPointer<QLabel> notice) {
    QString undrawn;
    const QByteArray bytes = makeFilledFormPdf(readSampleAsset(formTemplatePath), values, &undrawn);
    if (notice) setPdfUndrawnNotice(notice, undrawn);
    co_await FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("form.pdf"));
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
  pdf::LoadedDocument document(templateBytes);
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
