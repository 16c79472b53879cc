#include "templates/MacroButtonsDlg.h"

#include "platform/core/Errors.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "templates/Macros.h"
#include "templates/model/TemplateList.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace tessara::templates {
namespace {

enum MacroColumn { ImageColumn, FileColumn, HintColumn, OrderColumn, MacroColumnCount };

QPushButton* Button(const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

} // namespace

TMacroButtonsDlg::TMacroButtonsDlg(QWidget* owner, IMacroTemplate* main)
    : QDialog(owner), m_main(main), cgMacros(new QTableWidget(0, MacroColumnCount, this)) {
    setObjectName(u"MacroButtonsDlg"_s);
    setWindowTitle(u"Макросы для управления шаблонами"_s);
    cgMacros->setObjectName(u"cgMacros"_s);
    cgMacros->setHorizontalHeaderLabels(
        {u"Пиктограмма"_s, u"Имя макроса"_s, u"Всплывающая подсказка"_s, u"Порядок"_s});
    cgMacros->horizontalHeader()->setSectionResizeMode(HintColumn, QHeaderView::Stretch);
    cgMacros->setColumnWidth(FileColumn, 220);
    QPushButton* btnOk = Button(u"btnOk"_s, u"&OK"_s);
    QPushButton* btnCancel = Button(u"btnCancel"_s, u"О&тмена"_s);
    QPushButton* btnAdd = Button(u"btnAdd"_s, u"&Добавить"_s);
    QPushButton* btnDelete = Button(u"btnDelete"_s, u"&Удалить"_s);
    QPushButton* btnMacro = Button(u"btnMacro"_s, u"&Макрос"_s);
    auto* pmMacro = new QMenu(btnMacro);
    pmMacro->setObjectName(u"pmMacro"_s);
    pmMacro->addAction(u"&Выбрать..."_s, this, [this] { Guard([&] { ChooseMacro(); }); });
    pmMacro->addAction(u"О&ткрыть..."_s, this, [this] { Guard([&] { RunCurrent(true); }); });
    pmMacro->addAction(u"&Выполнить..."_s, this, [this] { Guard([&] { RunCurrent(false); }); });
    btnMacro->setMenu(pmMacro);
    btnOk->setDefault(true);
    QObject::connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    QObject::connect(btnAdd, &QPushButton::clicked, this,
                     [this] { AddRow(0, cgMacros->rowCount() + 1, {}, {}); });
    QObject::connect(btnDelete, &QPushButton::clicked, this, [this] {
        if (cgMacros->currentRow() >= 0)
            cgMacros->removeRow(cgMacros->currentRow());
    });
    Column{Row{btnAdd, btnDelete, btnMacro, Stretch{}, btnOk, btnCancel},
           LayoutItem(cgMacros).Grow()}
        .AttachTo(this);
    resize(720, 360);
}

void TMacroButtonsDlg::AddRow(int image, int order, const QString& file, const QString& hint) {
    const int row = cgMacros->rowCount();
    cgMacros->insertRow(row);
    cgMacros->setItem(row, ImageColumn, new QTableWidgetItem(QString::number(image)));
    cgMacros->setItem(row, FileColumn, new QTableWidgetItem(file));
    cgMacros->setItem(row, HintColumn, new QTableWidgetItem(hint));
    cgMacros->setItem(row, OrderColumn, new QTableWidgetItem(QString::number(order)));
    cgMacros->setCurrentCell(row, FileColumn);
}

bool TMacroButtonsDlg::Execute(TMacroList& list) {
    cgMacros->setRowCount(0);
    const Ref<IVariables>& macros = list.Variables();
    for (int i = 0; i < macros->Count(); ++i) {
        const Ref entry = Require<IVariables>(macros->ValueAt(i).ToObject());
        AddRow(entry->Value(u"Image"_s).ToInt(), entry->Value(u"order"_s).ToInt(),
               entry->Value(u"Script"_s).ToString(), entry->Value(u"Hint"_s).ToString());
    }
    if (exec() != QDialog::Accepted)
        return false;
    macros->Clear();
    for (int row = 0; row < cgMacros->rowCount(); ++row) {
        const Ref entry = CreateVariables();
        entry->SetValue(u"Image"_s, cgMacros->item(row, ImageColumn)->text().toInt());
        entry->SetValue(u"order"_s, cgMacros->item(row, OrderColumn)->text().toInt());
        entry->SetValue(u"Script"_s,
                        MacroFileWithExtension(cgMacros->item(row, FileColumn)->text().trimmed()));
        entry->SetValue(u"Hint"_s, cgMacros->item(row, HintColumn)->text());
        macros->SetValue(u"_%1"_s.arg(row + 1, 3, 10, QChar(u'0')), entry);
    }
    return true;
}

QString TMacroButtonsDlg::CurrentFile() const {
    const int row = cgMacros->currentRow();
    return row >= 0 ? MacroFileWithExtension(cgMacros->item(row, FileColumn)->text().trimmed())
                    : QString();
}

void TMacroButtonsDlg::ChooseMacro() {
    if (cgMacros->currentRow() < 0)
        AddRow(0, cgMacros->rowCount() + 1, {}, {});
    const QString folder = MacroFolderPath();
    TFileDialog dialog{.title = u"Выбор файла макроса"_s,
                       .filter = u"Программы Ulx (*.ulx)|*.ulx|Все файлы (*.*)|*.*"_s,
                       .defaultExt = u"ulx"_s,
                       .initialDir = folder};
    const QString chosen = dialog.Open();
    if (chosen.isEmpty())
        return;
    cgMacros->item(cgMacros->currentRow(), FileColumn)->setText(MacroNameInFolder(chosen, folder));
}

void TMacroButtonsDlg::RunCurrent(bool edit) {
    if (!m_main)
        throw Exception(u"TMainForm не найден."_s);
    const QString file = CurrentFile();
    if (file.isEmpty())
        throw Exception(u"Не задано имя макроса"_s);
    RunMacro(m_main, file, edit ? TMacroMode::Edit : TMacroMode::Run);
}

} // namespace tessara::templates
