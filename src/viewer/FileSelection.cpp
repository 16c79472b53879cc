#include "viewer/FileSelection.h"

#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

namespace tessara::viewer {

TFileSelection::TFileSelection(QWidget* parent)
    : QDialog(parent),
      cbOlddataFirst(Make<QCheckBox>(u"cbOlddataFirst", u"Оставить прежние данные"_s)),
      cbOlddataSecond(Make<QCheckBox>(u"cbOlddataSecond", u"Оставить прежние данные"_s)),
      beFirstFile(FileEdit(u"beFirstFile", u"btFirstFile", btFirstFile)),
      beSecondFile(FileEdit(u"beSecondFile", u"btSecondFile", btSecondFile)),
      eFieldsNotCompare(Make<QLineEdit>(u"eFieldsNotCompare")) {
    setObjectName(u"FileSelection"_s);
    setWindowTitle(u"Выбор файлов с данными"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    opFileDialog.title = u"Выбор данных для сравнения"_s;
    opFileDialog.defaultExt = u"*.dst"_s;
    opFileDialog.filter = u"Файлы данных StaticSet (*.dst)|*.dst|Все файлы (*.*)|*.*"_s;

    Column{
        Group{u"Выбор данных первого StaticSet"_s,
              Column{cbOlddataFirst, Row{beFirstFile, btFirstFile}}},
        Group{u"Выбор данных второго StaticSet"_s,
              Column{cbOlddataSecond, Row{beSecondFile, btSecondFile}}},
        Group{u"Не сравнивать одноименные поля"_s, Form{{u"&Список полей"_s, eFieldsNotCompare}}},
        Stretch{},
        OkCancel{},
    }
        .AttachTo(this);
    for (QCheckBox* box : {cbOlddataFirst, cbOlddataSecond})
        Connect(box, &QCheckBox::toggled, this, [this] { UpdateEdits(); });
    resize(460, sizeHint().height());

    auto* saver =
        new TFormSaver(this, u"Software\\tovena\\Tessara\\DataDifferences\\FileSelection"_s);
    saver->OnLoad = [this](TStream& stream) {
        cbOlddataFirst->setChecked(stream.Read<bool>());
        beFirstFile->setText(stream.ReadString());
        cbOlddataSecond->setChecked(stream.Read<bool>());
        beSecondFile->setText(stream.ReadString());
    };
    saver->OnSave = [this](TStream& stream) {
        stream.Write<bool>(cbOlddataFirst->isChecked());
        stream.WriteString(beFirstFile->text());
        stream.Write<bool>(cbOlddataSecond->isChecked());
        stream.WriteString(beSecondFile->text());
    };
    saver->Load();
}

QLineEdit* TFileSelection::FileEdit(QStringView name, QStringView buttonName,
                                    QToolButton*& button) {
    auto* edit = Make<QLineEdit>(name);
    edit->setMinimumWidth(320);
    button = Make<QToolButton>(buttonName);
    button->setText(u"..."_s);
    button->setToolTip(u"Выбор данных для сравнения"_s);
    Connect(button, &QToolButton::clicked, this, [this, edit] { Browse(*edit); });
    return edit;
}

void TFileSelection::Browse(QLineEdit& edit) {
    if (!edit.text().isEmpty())
        opFileDialog.fileName = edit.text();
    const QString fileName = opFileDialog.Open();
    if (!fileName.isEmpty())
        edit.setText(fileName);
}

void TFileSelection::UpdateEdits() {
    const bool first = !cbOlddataFirst->isChecked();
    const bool second = !cbOlddataSecond->isChecked();
    beFirstFile->setEnabled(first);
    btFirstFile->setEnabled(first);
    beSecondFile->setEnabled(second);
    btSecondFile->setEnabled(second);
}

std::optional<TFileSelection::TChoice> TFileSelection::Execute() {
    eFieldsNotCompare->clear();
    UpdateEdits();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return TChoice{cbOlddataFirst->isChecked() ? QString() : beFirstFile->text().trimmed(),
                   cbOlddataSecond->isChecked() ? QString() : beSecondFile->text().trimmed(),
                   eFieldsNotCompare->text()};
}

} // namespace tessara::viewer
