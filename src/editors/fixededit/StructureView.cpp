#include "editors/fixededit/StructureView.h"

#include "editors/fixededit/StaticTmpEditor.h"
#include "platform/core/Errors.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>

namespace tessara::fixededit {

TTmpTreeView::TTmpTreeView(TStaticTmpEditor& editor)
    : QDialog(&editor), m_editor(editor), cgTree(new QTreeWidget(this)) {
    setObjectName(u"TmpTreeView"_s);
    setWindowTitle(u"Просмотр структуры шаблона"_s);
    cgTree->setObjectName(u"cgTree"_s);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(u"Закрыть"_s);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Column{LayoutItem(cgTree).Grow(), buttons}.AttachTo(this);
    resize(640, 420);
    auto* saver = new TFormSaver(this, u"Software\\tovena\\Tessara\\FixedEdit\\TreePreviewDlg"_s,
                                 foPlacement | foSaveSplitters);
    saver->Load();
}

void TTmpTreeView::Execute() {
    try {
        Fill();
    } catch (const std::exception&) {
        throw Exception(u"Структура шаблона задана неверно"_s);
    }
    exec();
}

void TTmpTreeView::Fill() {
    m_editor.CheckRows(false);
    const auto& marks = m_editor.Marks();
    const Ref<ITableInfoX> columns = m_editor.Page()->Table();
    QStringList titles{u"№"_s};
    for (const Ref<IColumnInfoX>& column : columns->Items())
        titles.append(column->Caption().isEmpty() ? column->Name() : column->Caption());
    cgTree->clear();
    cgTree->setHeaderLabels(titles);
    std::vector<QTreeWidgetItem*> items;
    for (int row = 0; row < int(marks.size()); ++row) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::number(row));
        for (int c = 0; c < columns->Count(); ++c) {
            const Variant value = m_editor.GetStubValue(row, c);
            item->setText(c + 1, value.ToString().split(u'~').join(u"\\n"_s));
            item->setToolTip(c + 1, value.ToString());
        }
        items.push_back(item);
    }
    for (int row = 0; row < int(marks.size()); ++row) {
        const int parent = marks[row].parent;
        if (parent >= 0 && parent < int(items.size()))
            items[parent]->addChild(items[row]);
        else
            cgTree->addTopLevelItem(items[row]);
    }
    cgTree->expandAll();
    for (int c = 0; c < cgTree->columnCount(); ++c)
        cgTree->resizeColumnToContents(c);
}

} // namespace tessara::fixededit
