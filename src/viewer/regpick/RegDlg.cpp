#include "viewer/regpick/RegDlg.h"

#include "platform/data/NumericFields.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RegistryNames.h"
#include "platform/data/RegistryRows.h"
#include "platform/data/TextFields.h"
#include "platform/grid/ColumnKinds.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/TableTreeView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace tessara::viewer {
namespace {

/// Typing is bound to the registry's usual length; names loaded are shown whole.
constexpr int TypedNameLength = 64;

/// The picture of each registry type in the entry list, by PickTypeBit.
QIcon TypeIcon(int dataType) {
    switch (dataType) {
    case RegType::Integer:
        return Icon(u"format-number-percent");
    case RegType::Float:
        return Icon(u"code-variable");
    case RegType::String:
        return Icon(u"text-plain");
    case RegType::Boolean:
        return Icon(u"checkbox");
    case RegType::Binary:
        return Icon(u"application-octet-stream");
    case RegType::Table:
        return Icon(u"table");
    case RegType::Program:
        return Icon(u"text-x-script");
    case RegType::FileName:
        return Icon(u"document-open-folder");
    default:
        return Icon(u"unknown");
    }
}

/// The extension of an entry name, from its last dot, dot included; empty without a dot.
QStringView Extension(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : name.sliced(dot);
}

std::pair<QString, QString> SplitHead(const QString& text) {
    const qsizetype slash = text.indexOf(u'\\');
    if (slash < 0)
        return {text, {}};
    return {text.left(slash), text.mid(slash + 1)};
}

/// Copies the fields of `target` that the stream's table has, record by record.
void CopyTable(const Ref<IStream>& table, TStaticSet& target) {
    TStream& stream = table->Data();
    stream.Seek(0);
    TTransporter source(stream);
    std::vector<std::pair<TField*, const TField*>> pairs;
    for (TField* field : target.Fields())
        if (const TField* from = source.FindField(field->FieldName()))
            pairs.emplace_back(field, from);
    target.Clear();
    source.First();
    target.LoadRecords([&] {
        if (source.Eof())
            return false;
        for (const auto& [to, from] : pairs)
            to->SetValue(from->Value());
        source.Next();
        return true;
    });
}

} // namespace

bool SameLatinText(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        const auto lower = [](char16_t c) -> char16_t {
            return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c;
        };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

TRegDlg::TRegDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      tbTools(Make<QToolBar>(u"tbTools")), tvNodes(Make<TTableTreeView>(u"tvNodes")),
      cgEntries(Make<TCoolGrid>(u"cgEntries")), spNodes(Make<QSplitter>(u"spNodes")),
      eName(Make<QLineEdit>(u"eName")), cbFilter(Make<QComboBox>(u"cbFilter")),
      bChoose(Make<QPushButton>(u"bChoose", u"Выбрать"_s)),
      bCancel(Make<QPushButton>(u"bCancel", u"Отмена"_s)), sbPath(Make<QStatusBar>(u"sbPath")),
      lbPath(Make<QLabel>(u"lbPath")) {
    setObjectName(u"RegDlg"_s);
    setWindowTitle(u"Открыть"_s);
    DefineTables();
    BuildForm();
    // The entries pane was sized to hold its two columns beside the tree; the layout's margins
    // and a vertical scroll bar would take that room and scroll the type pictures away.
    const QMargins margins = layout()->contentsMargins();
    resize(440 + margins.left() + margins.right() +
               style()->pixelMetric(QStyle::PM_ScrollBarExtent),
           381);
}

TRegDlg::~TRegDlg() {
    // The tree and the grid go with the form; the tables they watch must outlive them.
    delete tvNodes;
    delete cgEntries;
}

void TRegDlg::DefineTables() {
    ssNodes.setObjectName(u"ssNodes"_s);
    ssNodes.AddField<TIntegerField>(u"ID"_s);
    ssNodes.AddField<TStringField>(u"Name"_s, TypedNameLength);
    ssNodes.AddField<TIntegerField>(u"ParentID"_s);
    ssNodes.SetIndexFieldNames(u"ID"_s);
    ssNodes.BeforeDelete = [this] { BeforeNodeDelete(); };
    ssNodes.BeforePost = [this] { BeforeNodePost(); };
    ssNodes.Open();

    ssEntries.setObjectName(u"ssEntries"_s);
    ssEntries.AddField<TIntegerField>(u"ID"_s);
    ssEntries.AddField<TIntegerField>(u"NodeID"_s);
    ssEntries.AddField<TStringField>(u"Name"_s, TypedNameLength);
    ssEntries.AddField<TIntegerField>(u"DataType"_s).SetReadOnly(true);
    ssEntries.OnFilterRecord = [this](bool& accept) { accept = AcceptsEntry(); };
    ssEntries.SetFiltered(true);
    ssEntries.OnDataScrolled = [this] {
        if (!ssEntries.IsEmpty())
            eName->setText(ssEntries.FieldByName(u"Name"_s).AsString());
    };
    ssEntries.Open();
}

void TRegDlg::BuildForm() {
    tbTools->setIconSize({16, 16});
    QAction* tbImport = tbTools->addAction(Icon(u"document-import"), u"Импорт данных"_s);
    tbImport->setObjectName(u"tbImport"_s);
    QAction* tbRefresh = tbTools->addAction(Icon(u"view-refresh"), u"Обновить реестр"_s);
    tbRefresh->setObjectName(u"tbRefresh"_s);
    connect(tbImport, &QAction::triggered, this, [this] { Guard([this] { tbImportClick(); }); });
    connect(tbRefresh, &QAction::triggered, this, [this] { Guard([this] { tbRefreshClick(); }); });

    // A registry may hold many nodes: each node's children are made when it first opens.
    tvNodes->LazyChildren = true;
    tvNodes->SetDataSet(&ssNodes, u"ID"_s, u"Name"_s, u"ParentID"_s);
    tvNodes->OnChange = [this] { tvNodesChange(); };
    tvNodes->OnDeleteQuery = [this](QTreeWidgetItem* item) { return DeleteQuery(item); };
    // A refused name keeps its edit open, so that what was typed can be mended.
    tvNodes->OnCheckName = [this](const QString& name) { CheckNodeName(name); };
    tvNodes->NodeIcon = Icon(u"folder");

    cgEntries->SetDataSet(&ssEntries);
    cgEntries->SetReadOnly(true);
    cgEntries->SetOptions(DefaultGridOptions | goStretchLast);
    auto& type = dynamic_cast<TImageColumn&>(cgEntries->Columns().Add(
        TColumnKind::Image, {.fieldName = u"DataType"_s, .caption = QString(), .width = 21}));
    // The title is too narrow for its word: it shows a picture and names itself in the hint.
    type.ChangeTitle().icon = Icon(u"view-list-details");
    type.ChangeTitle().hint = u"Тип"_s;
    QList<QIcon> icons;
    for (int dataType = 0; dataType <= RegType::FileName; ++dataType)
        icons << TypeIcon(dataType);
    type.SetImages(icons);
    type.OnGetImageIndex = [this] {
        const int dataType = ssEntries.FieldByName(u"DataType"_s).AsInteger();
        return dataType >= RegType::Integer && dataType <= RegType::FileName ? dataType : 0;
    };
    cgEntries->Columns().Add(
        {.fieldName = u"Name"_s, .caption = u"Параметр"_s, .width = 181, .sortable = true});

    eName->setMaxLength(TypedNameLength);
    bChoose->setDefault(true);
    connect(bChoose, &QPushButton::clicked, this, [this] { Guard([this] { bChooseClick(); }); });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbFilter, &QComboBox::currentIndexChanged, this,
            [this] { Guard([this] { ssEntries.Refresh(); }); });
    sbPath->setSizeGripEnabled(false);
    sbPath->addWidget(lbPath, 1);

    tvNodes->setMinimumWidth(60);
    Column{
        tbTools,
        Split(spNodes, {tvNodes, LayoutItem(cgEntries).Grow()}).Grow(),
        Grid{{u"Имя узла"_s, eName, bChoose}, {u"Тип узла"_s, cbFilter, bCancel}},
        sbPath,
    }
        .AttachTo(this);
    spNodes->setSizes({197, 243});
    spNodes->setStretchFactor(1, 1);
}

void TRegDlg::SetRegistryKey(const Ref<IRegistryKey>& key) {
    m_key = key;
    m_node = nullptr;
    m_reload = true;
}

void TRegDlg::SetPath(const QString& path) {
    m_path = path.endsWith(u'\\') ? path.chopped(1) : path;
}

TPickFilter* TRegDlg::FilterAt(int index) {
    return index >= 0 && index < static_cast<int>(m_filters.size()) ? &m_filters[index] : nullptr;
}

void TRegDlg::FilterChanged(int index) {
    if (const TPickFilter* filter = FilterAt(index))
        cbFilter->setItemText(index, filter->name);
    ssEntries.Refresh();
}

int TRegDlg::AddFilter(const TPickFilter& filter) {
    m_filters.push_back(filter);
    cbFilter->addItem(filter.name, filter.mask);
    return static_cast<int>(m_filters.size()) - 1;
}

void TRegDlg::ClearFilters() {
    m_filters.clear();
    cbFilter->clear();
    cbFilter->setEnabled(true);
}

int TRegDlg::FilterIndex() const {
    return cbFilter->currentIndex();
}

void TRegDlg::SetFilterIndex(int index) {
    cbFilter->setCurrentIndex(index);
}

bool TRegDlg::FilterEnabled() const {
    return cbFilter->isEnabled();
}

void TRegDlg::SetFilterEnabled(bool enabled) {
    cbFilter->setEnabled(enabled);
}

QString TRegDlg::StatusPath() const {
    return lbPath->text();
}

bool TRegDlg::Execute() {
    if (m_filters.empty())
        AddFilter({u"Все узлы"_s, PickAllTypes, {}});
    if (FilterIndex() == -1)
        SetFilterIndex(0);
    if (m_reload)
        ReloadNodes();
    bool found = false;
    for (int i = 0; i < tvNodes->topLevelItemCount() && !found; ++i)
        found = SelectPath(tvNodes->topLevelItem(i), m_path);
    const bool treeShown = !(found && (m_options & RegPickOption::HideTree));
    tvNodes->setVisible(treeShown);
    spNodes->handle(1)->setEnabled(treeShown);
    eName->setText(m_fileName);
    eName->setFocus();
    return exec() == Accepted;
}

void TRegDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void TRegDlg::ReloadNodes() {
    if (!m_key)
        return;
    m_node = nullptr;
    const auto cleared = qScopeGuard([this] { m_reload = false; });
    if (const Ref<IStream> table = m_key->NodeTable()) {
        CopyTable(table, ssNodes);
        tvNodes->Rebuild();
    }
}

bool TRegDlg::SelectPath(QTreeWidgetItem* node, const QString& path) {
    const auto [head, rest] = SplitHead(path);
    if (!path.contains(u'\\')) {
        if (!SameLatinText(node->text(0), path))
            return false;
        tvNodes->SelectNode(node);
        return true;
    }
    if (!tvNodes->HasChildren(node) || !SameLatinText(node->text(0), head))
        return false;
    tvNodes->FillChildren(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (SelectPath(node->child(i), rest))
            return true;
    return false;
}

void TRegDlg::tvNodesChange() {
    const int remembered = ssEntries.IsEmpty() ? 0 : ssEntries.FieldByName(u"ID"_s).AsInteger();
    TUpdateScope held(ssEntries);
    ssEntries.Clear();
    m_node = nullptr;
    eName->clear();
    lbPath->clear();
    QTreeWidgetItem* item = tvNodes->currentItem();
    if (m_key && item && !tvNodes->Inserting()) {
        const QString path = tvNodes->GetNodePath(item);
        lbPath->setText(path);
        m_node = m_key->OpenNode(path);
        if (const Ref<IStream> table = m_node->EntryTable())
            CopyTable(table, ssEntries);
    }
    if (remembered == 0 || !ssEntries.Locate(u"ID"_s, remembered))
        ssEntries.First();
    ssEntries.Refresh();
}

bool TRegDlg::AcceptsEntry() const {
    if (m_filters.empty())
        return true;
    const int index = cbFilter->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_filters.size()))
        return true;
    const TPickFilter& filter = m_filters[index];
    if ((PickTypeBit(ssEntries.FieldByName(u"DataType"_s).AsInteger()) & filter.mask) == 0)
        return false;
    return filter.ext.isEmpty() ||
           SameLatinText(Extension(ssEntries.FieldByName(u"Name"_s).AsString()), filter.ext);
}

void TRegDlg::bChooseClick() {
    const QString text = eName->text();
    QTreeWidgetItem* selected = tvNodes->currentItem();
    if (NavigateTo(selected, text))
        return;
    if (selected && NavigateTo(selected->parent(), text))
        return;
    NavigateTo(tvNodes->topLevelItem(0), text);
}

bool TRegDlg::NavigateTo(QTreeWidgetItem* node, const QString& text) {
    if (text.isEmpty())
        return false;
    if (AcceptName(text))
        return true;
    if (!node)
        return false;
    const auto [head, rest] = SplitHead(text);
    tvNodes->FillChildren(node);
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < node->childCount() && !found; ++i)
        if (SameText(node->child(i)->text(0), head))
            found = node->child(i);
    if (!found && SameText(node->text(0), head))
        found = node;
    if (!found)
        return false;
    tvNodes->SelectNode(found);
    NavigateTo(found, rest);
    return true;
}

bool TRegDlg::AcceptName(const QString& name) {
    if (m_options & RegPickOption::ExistingEntry) {
        bool listed = false;
        const TField& entryName = ssEntries.FieldByName(u"Name"_s);
        ssEntries.ForEachRecord([&] { listed = listed || SameText(entryName.AsString(), name); });
        if (!listed)
            return false;
    }
    m_path = StatusPath();
    m_fileName = name;
    accept();
    return true;
}

bool TRegDlg::DeleteQuery(QTreeWidgetItem* item) {
    // Deleting a node takes all that it holds, shown by the filter or not, and its nodes below.
    bool holds = tvNodes->HasChildren(item);
    if (!holds && m_key) {
        const Ref<IRegistryNode> node = m_key->OpenNode(tvNodes->GetNodePath(item));
        holds = !node->EntryNames().isEmpty() || !node->ChildNames().isEmpty();
    }
    return !holds || AskYesNo(u"Раздел содержит значения, удалить?"_s);
}

void TRegDlg::BeforeNodeDelete() {
    if (!m_key)
        return;
    QTreeWidgetItem* item = tvNodes->ActionItem();
    if (tvNodes->NodeId(item) != ssNodes.FieldByName(u"ID"_s).AsInteger())
        item = tvNodes->ItemById(ssNodes.FieldByName(u"ID"_s).AsInteger());
    m_key->OpenNode(tvNodes->GetNodePath(item))->Delete();
    m_node = nullptr;
}

void TRegDlg::CheckNodeName(const QString& name) const {
    tessara::CheckNodeName(name);
    QTreeWidgetItem* item = tvNodes->ActionItem();
    const QTreeWidgetItem* parent = tvNodes->Inserting() ? tvNodes->InsertParent() : item->parent();
    if (tvNodes->ChildNamed(parent, name, item))
        throw Exception(u"Узел \"%1\" уже существует"_s.arg(
            parent ? tvNodes->GetNodePath(parent) + u'\\' + name : name));
}

void TRegDlg::BeforeNodePost() {
    if (!m_key)
        throw EAbort();
    const QString name = ssNodes.FieldByName(u"Name"_s).AsString();
    CheckNodeName(name);
    if (ssNodes.State() == TDataSetState::Insert) {
        m_node = m_key->OpenNode(tvNodes->GetNodePath(tvNodes->ActionItem()));
        ssNodes.FieldByName(u"ID"_s).SetAsInteger(m_node->Id());
    } else {
        m_node = m_key->NodeById(ssNodes.FieldByName(u"ID"_s).AsInteger());
        if (!m_node)
            throw Exception(u"Раздел \"%1\" не найден в реестре"_s.arg(name));
        m_node->SetName(name);
    }
}

void TRegDlg::tbImportClick() {
    // The form steps aside while the file is chosen, and comes back whatever the choice. Only
    // its window is hidden: hiding the modal dialog itself would end it.
    const bool shown = isVisible();
    if (shown)
        QWidget::setVisible(false);
    const auto comeBack = qScopeGuard([this, shown] {
        if (!shown)
            return;
        QWidget::setVisible(true);
        raise();
        activateWindow();
    });
    TFileDialog dialog{.filter = u"Файл реестра (*.rg)|*.rg"_s};
    const QString fileName = dialog.Open();
    if (!m_key || fileName.isEmpty())
        return;
    ImportRegistryFile(fileName, *m_key);
    m_key->Refresh();
    ReloadNodes();
}

void TRegDlg::tbRefreshClick() {
    if (!m_key)
        return;
    m_key->Refresh();
    ReloadNodes();
}

namespace {

struct TRegDlgKeeper {
    std::unique_ptr<TRegDlg> form;
    ~TRegDlgKeeper();
};

TRegDlgKeeper& RegDlgKeeper() {
    static TRegDlgKeeper keeper;
    return keeper;
}

/// Runs as the application ends, while widgets may still be deleted.
void FreeSharedRegDlg() {
    RegDlgKeeper().form.reset();
}

TRegDlgKeeper::~TRegDlgKeeper() {
    qRemovePostRoutine(FreeSharedRegDlg);
    // Widgets cannot outlive the application; a form left then is the process's to free.
    if (!QApplication::instance())
        (void)form.release();
}

} // namespace

TRegDlg& SharedRegDlg() {
    TRegDlgKeeper& keeper = RegDlgKeeper();
    if (!keeper.form) {
        keeper.form = std::make_unique<TRegDlg>();
        qAddPostRoutine(FreeSharedRegDlg);
    }
    return *keeper.form;
}

} // namespace tessara::viewer
