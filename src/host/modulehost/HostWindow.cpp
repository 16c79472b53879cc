#include "host/modulehost/HostWindow.h"

#include "platform/api/ReportTemplates.h"
#include "platform/com/Activation.h"
#include "platform/com/Peers.h"
#include "platform/core/Files.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QToolBar>

namespace tessara::host {
namespace {

enum Column : int { ColName, ColReadOnly, ColSaved, ColCaption };
/// A template captioned with a spreadsheet template's or package's path goes to Editor, any other
/// to AssetEdit.
QString EditorProgId(const QString& caption) {
    const QString name = caption.trimmed();
    return name.endsWith(u".xlp", Qt::CaseInsensitive) ||
                   name.endsWith(u".xlc", Qt::CaseInsensitive)
               ? u"FixedEdit.Editor"_s
               : u"FixedEdit.AssetEditor"_s;
}

} // namespace

TModuleHostWindow::TModuleHostWindow(const QString& databasePath)
    : m_store(std::make_shared<TTemplateStore>(databasePath)), m_list(new QTableWidget(0, 4)) {
    CreateEditor = [](const QString& progId) {
        return Require<IFixedEdit>(CreateOleObject(progId));
    };
    setObjectName(u"ModuleHostWindow"_s);
    setWindowTitle(u"Шаблоны хоста"_s);
    OpnDlg.filter = u"Шаблоны (*.tmf;*.eds)|*.tmf;*.eds|Все файлы (*.*)|*.*"_s;
    m_list->setObjectName(u"lvTemplates"_s);
    m_list->setHorizontalHeaderLabels(
        {u"Имя"_s, u"Только для чтения"_s, u"Сохранен"_s, u"Заголовок"_s});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(m_list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == ColReadOnly)
            Guard([&] { ReadOnlyToggled(item->row()); });
    });
    QObject::connect(m_list, &QTableWidget::cellDoubleClicked, this,
                     [this] { Guard([this] { btEditClick(); }); });
    QObject::connect(m_list, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
    m_btEdit = MakeAction(this, {u"btEdit", u"Редактировать", u"document-edit"},
                          [this] { btEditClick(); });
    m_btCloseEditor = MakeAction(this, {u"btCloseEditor", u"Закрыть редактор", u"window-close"},
                                 [this] { btCloseEditorClick(); });
    m_btDelete =
        MakeAction(this, {u"btDelete", u"Удалить", u"edit-delete"}, [this] { btDeleteClick(); });
    const QList<QAction*> commands = {MakeAction(this,
                                                 {u"btAdd", u"Добавить из файла...", u"list-add"},
                                                 [this] { btAddClick(); }),
                                      m_btEdit, m_btCloseEditor, m_btDelete};
    QToolBar* bar = MakeToolBar(u"tbCommands", commands);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(bar);
    setCentralWidget(m_list);
    resize(760, 420);
    Refresh();
}

TModuleHostWindow::~TModuleHostWindow() {
    // The list outlives this class while the window deletes its children, and tells of its
    // emptied rows then.
    QObject::disconnect(m_list, nullptr, this, nullptr);
    m_editor = nullptr;
}

void TModuleHostWindow::Refresh() {
    const int current = CurrentId();
    m_filling = true;
    const std::vector<TTemplateRow> rows = m_store->Rows();
    m_list->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        auto* name = new QTableWidgetItem(rows[i].name);
        name->setData(Qt::UserRole, rows[i].id);
        m_list->setItem(i, ColName, name);
        auto* readOnly = new QTableWidgetItem;
        readOnly->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        readOnly->setCheckState(rows[i].readOnly ? Qt::Checked : Qt::Unchecked);
        m_list->setItem(i, ColReadOnly, readOnly);
        m_list->setItem(i, ColSaved, new QTableWidgetItem(rows[i].saved));
        m_list->setItem(i, ColCaption, new QTableWidgetItem(rows[i].caption));
    }
    m_filling = false;
    m_list->resizeColumnsToContents();
    if (current)
        SelectRow(current);
    else if (!rows.empty())
        m_list->selectRow(0);
    UpdateButtons();
}

void TModuleHostWindow::UpdateButtons() {
    const bool chosen = CurrentId() != 0;
    m_btEdit->setEnabled(chosen);
    m_btDelete->setEnabled(chosen);
    m_btCloseEditor->setEnabled(bool(m_editor));
}

int TModuleHostWindow::CurrentId() const {
    const int row = m_list->currentRow();
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, ColName) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TModuleHostWindow::SelectRow(int id) {
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (m_list->item(row, ColName)->data(Qt::UserRole).toInt() == id)
            m_list->selectRow(row);
    }
}

int TModuleHostWindow::AddFromFile(const QString& fileName) {
    // The template collection reads the file, so that only a sound template joins the list.
    const Ref templates = CreateObject<IZorTemplates>(CLSID_Templates);
    templates->LoadFromFile(fileName);
    const int id = m_store->Add(ExtractFileName(fileName), QFileInfo(fileName).absoluteFilePath(),
                                templates->Text());
    Refresh();
    SelectRow(id);
    return id;
}

void TModuleHostWindow::AddMissingFiles(const QStringList& fileNames) {
    for (const QString& file : fileNames) {
        const QString caption = QFileInfo(file).absoluteFilePath();
        const std::vector<TTemplateRow> rows = m_store->Rows();
        if (std::ranges::none_of(rows,
                                 [&](const TTemplateRow& row) { return row.caption == caption; }))
            AddFromFile(file);
    }
}

void TModuleHostWindow::btAddClick() {
    const QString name = OpnDlg.Open();
    if (!name.isEmpty())
        AddFromFile(name);
}

void TModuleHostWindow::btEditClick() {
    const int id = CurrentId();
    if (!id)
        throw Exception(u"Выберите шаблон в списке"_s);
    // An editor whose process ended is started anew.
    if (m_editor && IsPeerLost(m_editor))
        m_editor = nullptr;
    const QString progId = EditorProgId(m_store->Caption(id));
    if (m_editor && m_editorProgId != progId && !LetEditorGo())
        return;
    if (!m_editor) {
        m_editor = CreateEditor(progId);
        m_editorProgId = progId;
    }
    UpdateButtons();
    const auto module = MakeRef<TTemplateModule>(
        m_store, id, [window = QPointer(this)](int saved, const QString& time) {
            if (window)
                window->Saved(saved, time);
        });
    try {
        m_editor->Exec(module);
    } catch (...) {
        if (IsPeerLost(m_editor))
            m_editor = nullptr;
        UpdateButtons();
        throw;
    }
}

void TModuleHostWindow::btCloseEditorClick() {
    LetEditorGo();
}

bool TModuleHostWindow::LetEditorGo() {
    if (!m_editor)
        return true;
    try {
        if (!IsPeerLost(m_editor) && !m_editor->QueryClose())
            return false;
    } catch (const Exception&) {
        // An editor that has gone has nothing left to ask about.
        if (!IsPeerLost(m_editor))
            throw;
    }
    m_editor = nullptr;
    UpdateButtons();
    return true;
}

void TModuleHostWindow::closeEvent(QCloseEvent* event) {
    bool close = false;
    Guard([&] { close = LetEditorGo(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

void TModuleHostWindow::btDeleteClick() {
    const int id = CurrentId();
    if (!id || !AskYesNo(u"Удалить шаблон из списка?"_s))
        return;
    m_store->Delete(id);
    Refresh();
}

void TModuleHostWindow::Saved(int id, const QString& time) {
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (m_list->item(row, ColName)->data(Qt::UserRole).toInt() == id)
            m_list->item(row, ColSaved)->setText(time);
    }
    m_list->resizeColumnToContents(ColSaved);
}

void TModuleHostWindow::ReadOnlyToggled(int row) {
    const int id = m_list->item(row, ColName)->data(Qt::UserRole).toInt();
    m_store->SetReadOnly(id, m_list->item(row, ColReadOnly)->checkState() == Qt::Checked);
}

} // namespace tessara::host
