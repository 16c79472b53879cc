#include "scriptedit/SearchDialogs.h"

#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tessara::scriptedit {

namespace {

QGroupBox* RadioGroup(QStringView name, const QString& title, QRadioButton* first,
                      QRadioButton* second) {
    auto* group = Make<QGroupBox>(name, title);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

} // namespace

TSearchDialog::TSearchDialog(bool replacing, QWidget* parent) : QDialog(parent) {
    setWindowTitle(replacing ? u"Замена текста"_s : u"Поиск текста"_s);
    edText = Make<QLineEdit>(u"edText");
    edReplace = Make<QLineEdit>(u"edReplace");
    chkCase = Make<QCheckBox>(u"chkCase", u"С учётом &регистра"_s);
    chkWholeWord = Make<QCheckBox>(u"chkWholeWord", u"Только &слова целиком"_s);
    rbForward = Make<QRadioButton>(u"rbForward", u"&Вперёд"_s);
    rbBackward = Make<QRadioButton>(u"rbBackward", u"&Назад"_s);
    rbGlobal = Make<QRadioButton>(u"rbGlobal", u"Весь &текст"_s);
    rbSelected = Make<QRadioButton>(u"rbSelected", u"В&ыделенный фрагмент"_s);
    rbFromCaret = Make<QRadioButton>(u"rbFromCaret", u"От &курсора"_s);
    rbEntireScope = Make<QRadioButton>(u"rbEntireScope", u"С начала &области"_s);
    auto* gbDirection = RadioGroup(u"gbDirection", u"Направление"_s, rbForward, rbBackward);
    gbScope = RadioGroup(u"gbScope", u"Область"_s, rbGlobal, rbSelected);
    gbOrigin = RadioGroup(u"gbOrigin", u"Начало"_s, rbFromCaret, rbEntireScope);

    auto* buttons = new QDialogButtonBox;
    btFind = Make<QPushButton>(u"btFind", replacing ? u"&Заменить"_s : u"&Найти"_s);
    btFind->setDefault(true);
    btReplaceAll = Make<QPushButton>(u"btReplaceAll", u"Заменить &все"_s);
    auto* btCancel = Make<QPushButton>(u"btCancel", u"Отмена"_s);
    buttons->addButton(btFind, QDialogButtonBox::AcceptRole);
    if (replacing)
        buttons->addButton(btReplaceAll, QDialogButtonBox::AcceptRole);
    buttons->addButton(btCancel, QDialogButtonBox::RejectRole);
    QObject::connect(btFind, &QPushButton::clicked, this, [this] { Finish(false); });
    QObject::connect(btReplaceAll, &QPushButton::clicked, this, [this] { Finish(true); });
    QObject::connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (replacing) {
        Column{
            Form{{u"&Текст:"_s, edText}, {u"Заменить &на:"_s, edReplace}},
            Row{Column{chkCase, chkWholeWord, Stretch{}}, gbDirection},
            Row{gbScope, gbOrigin},
            buttons,
        }
            .AttachTo(this);
    } else {
        // The find dialog has no replacement; the unused fields belong to it all the same.
        edReplace->setParent(this);
        btReplaceAll->setParent(this);
        edReplace->hide();
        btReplaceAll->hide();
        Column{
            Form{{u"&Текст:"_s, edText}},
            Row{Column{chkCase, chkWholeWord, Stretch{}}, gbDirection},
            Row{gbScope, gbOrigin},
            buttons,
        }
            .AttachTo(this);
    }
    QObject::connect(edText, &QLineEdit::textChanged, this, [this](const QString& text) {
        btFind->setEnabled(!text.isEmpty());
        btReplaceAll->setEnabled(!text.isEmpty());
    });
    setMinimumWidth(420);
}

void TSearchDialog::Load(const QString& text, const QString& replacement, TSearchOptions options) {
    m_passed = options;
    edText->setText(text);
    edText->selectAll();
    edReplace->setText(replacement);
    btFind->setEnabled(!text.isEmpty());
    btReplaceAll->setEnabled(!text.isEmpty());
    chkCase->setChecked(options & soMatchCase);
    chkWholeWord->setChecked(options & soWholeWord);
    (options & soBackward ? rbBackward : rbForward)->setChecked(true);
    const bool scope = options & soScopeChoice;
    gbScope->setVisible(scope);
    gbOrigin->setVisible(scope);
    rbSelected->setEnabled(options & soSelectionOnly);
    (options & soSelectionOnly ? rbSelected : rbGlobal)->setChecked(true);
    (options & soEntireScope ? rbEntireScope : rbFromCaret)->setChecked(true);
}

QString TSearchDialog::Text() const {
    return edText->text();
}

QString TSearchDialog::Replacement() const {
    return edReplace->text();
}

TSearchOptions TSearchDialog::Options() const {
    TSearchOptions options = m_passed & ~(soMatchCase | soWholeWord | soBackward | soSelectionOnly |
                                          soEntireScope | soReplaceAll);
    if (chkCase->isChecked())
        options |= soMatchCase;
    if (chkWholeWord->isChecked())
        options |= soWholeWord;
    if (rbBackward->isChecked())
        options |= soBackward;
    if (rbSelected->isChecked() && rbSelected->isEnabled())
        options |= soSelectionOnly;
    if (rbEntireScope->isChecked())
        options |= soEntireScope;
    if (m_all)
        options |= soReplaceAll;
    return options;
}

void TSearchDialog::Finish(bool all) {
    if (edText->text().isEmpty())
        return;
    m_all = all;
    accept();
}

bool SearchDialog(QString& text, TSearchOptions& options) {
    const TModal<TSearchDialog> dialog(false);
    dialog->Load(text, {}, options);
    const bool accepted = dialog.Execute();
    options = dialog->Options();
    if (accepted)
        text = dialog->Text();
    return accepted;
}

bool ReplaceDialog(QString& text, QString& replacement, TSearchOptions& options) {
    const TModal<TSearchDialog> dialog(true);
    dialog->Load(text, replacement, options);
    const bool accepted = dialog.Execute();
    options = dialog->Options();
    replacement = dialog->Replacement();
    if (accepted)
        text = dialog->Text();
    return accepted;
}

} // namespace tessara::scriptedit
