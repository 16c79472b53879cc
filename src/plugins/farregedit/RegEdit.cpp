#include "plugins/farregedit/RegEdit.h"

#include "columnedit/TableDialogs.h"
#include "framework/model/RegistryProgram.h"
#include "platform/api/ScriptHost.h"
#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/data/PackedTable.h"
#include "platform/grid/CellLook.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/TableTreeView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/exchange/RegistryDataExchange.h"
#include "plugins/farregedit/RegDialogs.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QtEndian>

namespace tessara::farregedit {

using exchange::TRegistryDataExchange;
namespace ExchangeFlag = exchange::ExchangeFlag;

namespace {

/// A node of the tree that is not posted yet.
constexpr int NewNodeId = -100;
constexpr int ShownTextLength = 64;
const QString NewNodeText = u"Новый раздел"_s;
const QString RootName = u"Зеп"_s;

struct TTypeInfo {
    int Code;
    QStringView Caption;
    QStringView Icon;
};

constexpr TTypeInfo Types[] = {
    {RegType::Integer, u"Целое число", u"code-variable"},
    {RegType::Float, u"Дробное число", u"format-precision-more"},
    {RegType::String, u"Текстовое значение", u"draw-text"},
    {RegType::Boolean, u"Логическое значение", u"checkbox"},
    {RegType::Binary, u"Бинарные данные", u"application-octet-stream"},
    {RegType::Table, u"Таблица", u"table"},
    {RegType::Program, u"Программа", u"text-x-script"},
    {RegType::FileName, u"Имя файла", u"document-open"},
};

const TTypeInfo* FindType(int type) {
    for (const TTypeInfo& info : Types) {
        if (info.Code == type)
            return &info;
    }
    return nullptr;
}

QIcon TypeIcon(int type) {
    if (type == RegType::Layout)
        return Icon(u"view-list-details");
    const TTypeInfo* info = FindType(type);
    return info ? Icon(info->Icon) : QIcon();
}

QString SizeText(int size) {
    return u"Размер ("_s + QString::number(size) + u')';
}

bool ShowsSize(int type) {
    return type == RegType::Binary || type == RegType::Table || type == RegType::Program;
}

bool Matches(const QString& text, const QString& upper) {
    return text.toUpper().contains(upper);
}

/// The registry's XML as the import reads it, with the loader's message when it cannot.
TXmlDocument LoadXMLDocument(const QString& file) {
    try {
        return TXmlDocument::Load(file);
    } catch (const std::exception& error) {
        const QStringList lines = ErrorText(error).split(u"\r\n"_s);
        QString line = u"0"_s;
        QString column = u"0"_s;
        for (const QString& part : lines) {
            if (part.startsWith(u"Строка: "))
                line = part.mid(8);
            else if (part.startsWith(u"Символ: "))
                column = part.mid(8);
        }
        throw Exception(
            u"Ошибка \"%1\"\r\nстрока: %2\r\nпозиция: %3"_s.arg(lines.value(0), line, column));
    }
}

/// Hands the key presses of a widget to a handler, which answers whether it took them.
class TKeyFilter : public QObject {
public:
    TKeyFilter(QObject* owner, std::function<bool(QKeyEvent&)> handler)
        : QObject(owner), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress && m_handler(*static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QKeyEvent&)> m_handler;
};

/// Edits node names in place, refusing on Enter a name that the check raises for: the error is
/// shown and the editor stays open.
class TNameDelegate : public QStyledItemDelegate {
public:
    TNameDelegate(QObject* owner, std::function<void(const QString&)> check)
        : QStyledItemDelegate(owner), m_check(std::move(check)) {}

protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (m_checking && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
            return true; // the error box takes the focus; the edit goes on
        if (line && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_checking = true;
                const bool valid = Guard([&] { m_check(line->text()); });
                m_checking = false;
                if (!valid) {
                    line->setFocus();
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    std::function<void(const QString&)> m_check;
    bool m_checking = false;
};

} // namespace

QString TypeCaption(int type) {
    const TTypeInfo* info = FindType(type);
    return info ? info->Caption.toString() : QString();
}

QString ValueText(int type, const QByteArray& data) {
    switch (type) {
    case RegType::Integer:
        return QString::number(exchange::ValueNumber<qint32>(data));
    case RegType::Float:
        return FloatToStr(exchange::ValueNumber<double>(data));
    case RegType::String: {
        const QString text = FromWin1251(data);
        if (data.size() > ShownTextLength)
            return EscapeToOneLine(text.left(ShownTextLength)) + u"..."_s;
        return EscapeToOneLine(text);
    }
    case RegType::Binary:
    case RegType::Table:
    case RegType::Program:
        return SizeText(data.size());
    case RegType::FileName:
        return FromWin1251(data);
    case RegType::Layout:
        return u"Раскладка"_s;
    default:
        return {};
    }
}

QString UniqueValueName(QString name, const QStringList& others) {
    if (name.isEmpty())
        name = u"Параметр #1"_s;
    const auto taken = [&] {
        return std::any_of(others.begin(), others.end(), [&](const QString& other) {
            return other.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    while (taken()) {
        const qsizetype mark = name.indexOf(u'#');
        const QString stem = mark < 0 ? name + u' ' : name.left(mark);
        const int number = mark < 0 ? 0 : TryStrToInt(name.mid(mark + 1)).value_or(0);
        name = stem + u'#' + QString::number(number + 1);
    }
    return name;
}

int XmlFormatVersion(const QString& text) {
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return TryStrToInt(text).value_or(0);
    return TryStrToInt(text.left(dot)).value_or(0) * 65536 +
           TryStrToInt(text.mid(dot + 1)).value_or(0);
}

TaxRegEdit::TaxRegEdit()
    : TDecoratedProjectSection(u"TaxRegEdit"_s), m_buttons(new TButtonList(&Form())),
      spMain(Make<QSplitter>(u"spMain", Qt::Horizontal)), tvNodes(Make<TTableTreeView>(u"tvNodes")),
      cgEntries(Make<TCoolGrid>(u"cgEntries")), pmDataTypes(new QMenu(&Form())),
      pmNodes(new QMenu(&Form())) {
    Form().setWindowTitle(u"Секция проекта"_s);
    ssNodes.AddField(u"ID"_s, TFieldType::Integer);
    ssNodes.AddField(u"Name"_s, TFieldType::String, 80);
    ssNodes.AddField(u"ParentID"_s, TFieldType::Integer);
    ssEntries.AddField(u"ID"_s, TFieldType::Integer);
    ssEntries.AddField(u"NodeID"_s, TFieldType::Integer);
    ssEntries.AddField(u"Name"_s, TFieldType::String, 80);
    ssEntries.AddField(u"DataType"_s, TFieldType::Integer);
    ssEntries.AddField(u"Info"_s, TFieldType::Blob);
    TField& size = ssEntries.AddField(u"InfoSize"_s, TFieldType::Integer);
    size.SetFieldKind(TFieldKind::Calculated);
    ssEntries.OnCalcFields = [this, &size] {
        const QByteArray info = ssEntries[u"Info"_s].AsBytes();
        size.SetValue(info.isEmpty() ? Variant() : Variant(int(info.size())));
    };
    ssEntries[u"Name"_s].SetDisplayLabel(u"Имя"_s);
    BuildActions();
    BuildTree();
    BuildGrid();
    Split(spMain, {tvNodes, LayoutItem(cgEntries).Grow()});
    spMain->setSizes({220, 580});
    Column{LayoutItem(spMain).Grow()}.Tight().AttachTo(&Form());
    auto* status = new TStatusBarWrapper(&Form());
    status->AddPanel({.width = 500});
    SetStatusBarWrapper(status);
    SetToolButtonList(m_buttons);
    QObject::connect(qApp, &QApplication::focusChanged, &Form(), [this](QWidget*, QWidget* now) {
        for (QWidget* widget = now; widget; widget = widget->parentWidget()) {
            if (widget == cgEntries) {
                m_gridFocused = true;
                return;
            }
            if (widget == tvNodes) {
                m_gridFocused = false;
                return;
            }
        }
    });
    UpdateActions();
}

TaxRegEdit::~TaxRegEdit() = default;

void TaxRegEdit::BuildActions() {
    struct TButton {
        QStringView Name;
        QStringView Caption;
        QStringView Icon;
        void (TaxRegEdit::*Command)();
    };
    const TButton buttons[] = {
        {u"acRefresh", u"Обновить реестр", u"view-refresh", &TaxRegEdit::RefreshRegistry},
        {u"acUsers", u"Установить пользователя", u"system-users", &TaxRegEdit::SetUser},
        {u"acImport", u"Импорт данных реестра", u"document-import", &TaxRegEdit::ImportData},
        {u"acExport", u"Экспорт данных реестра", u"document-export", &TaxRegEdit::ExportData},
        {u"acSearch", u"Поиск", u"edit-find", nullptr},
        {u"acCopy", u"Копировать данные узла", u"edit-copy", &TaxRegEdit::CopyNodeData},
        {u"acPaste", u"Вставить данные узла", u"edit-paste", &TaxRegEdit::PasteNodeData},
        {u"acOptions", u"Настройки редактора реестра", u"configure", &TaxRegEdit::EditOptions},
    };
    for (const TButton& button : buttons) {
        auto* action = new QAction(Icon(button.Icon), button.Caption.toString(), &Form());
        action->setObjectName(button.Name.toString());
        const auto command = button.Command;
        Connect(action, &QAction::triggered, &Form(), [this, command] {
            if (command)
                (this->*command)();
            else
                Search(false);
        });
        m_buttons->AddAction(action);
    }
}

QAction* TaxRegEdit::Action(QStringView name) const {
    for (QAction* action : m_buttons->Actions()) {
        if (action->objectName() == name)
            return action;
    }
    for (QAction* action : pmDataTypes->actions() + pmNodes->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void TaxRegEdit::BuildTree() {
    // The node table is large: a node's children are made when it first opens.
    tvNodes->LazyChildren = true;
    tvNodes->NodeIcon = Icon(u"folder");
    tvNodes->NewNodeText = NewNodeText;
    tvNodes->SetDataSet(&ssNodes, u"ID"_s, u"Name"_s, u"ParentID"_s);
    tvNodes->setContextMenuPolicy(Qt::CustomContextMenu);
    tvNodes->setItemDelegate(new TNameDelegate(tvNodes, [this](const QString& name) {
        CheckNodeName(name);
        QTreeWidgetItem* item = tvNodes->currentItem();
        if (item && ItemId(item) == NewNodeId && SiblingNamed(item, name))
            throw Exception(u"Узел \"%1\" уже существует"_s.arg(
                item->parent() ? ItemPath(item->parent()) + u'\\' + name : name));
    }));
    tvNodes->installEventFilter(
        new TKeyFilter(tvNodes, [this](QKeyEvent& key) { return TreeKey(key); }));
    Connect(tvNodes, &QTreeWidget::currentItemChanged, &Form(), [this] {
        if (!m_loading)
            NodeSelected();
    });
    Connect(tvNodes, &QTreeWidget::itemChanged, &Form(),
            [this](QTreeWidgetItem* item, int) { ItemEdited(item); });
    Connect(tvNodes->itemDelegate(), &QAbstractItemDelegate::closeEditor, &Form(),
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                QTreeWidgetItem* item = tvNodes->currentItem();
                if (!item || ItemId(item) != NewNodeId)
                    return;
                if (hint == QAbstractItemDelegate::RevertModelCache) {
                    tvNodes->RemoveNode(item);
                    return;
                }
                // An unchanged text gives no change signal; the name is posted all the same.
                if (item->text(0) == NewNodeText)
                    ItemEdited(item);
            });
    const std::tuple<QStringView, QStringView, QKeySequence, void (TaxRegEdit::*)()> items[] = {
        {u"miNewNode", u"Создать раздел", QKeySequence(Qt::Key_Insert), &TaxRegEdit::InsertNode},
        {u"miRenameNode", u"Переименовать", QKeySequence(Qt::Key_F2), &TaxRegEdit::RenameNode},
        {u"miDeleteNode", u"Удалить", QKeySequence(Qt::Key_Delete), &TaxRegEdit::DeleteNode},
    };
    for (const auto& [name, caption, key, command] : items) {
        QAction* action = pmNodes->addAction(caption.toString());
        action->setObjectName(name.toString());
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        Connect(action, &QAction::triggered, &Form(), [this, command] { (this->*command)(); });
    }
    pmNodes->addSeparator();
    QAction* properties = pmNodes->addAction(u"Свойства..."_s);
    properties->setObjectName(u"miNodeProperties"_s);
    Connect(properties, &QAction::triggered, &Form(), [this] { ShowProperties(false); });
    Connect(tvNodes, &QWidget::customContextMenuRequested, &Form(), [this](const QPoint& at) {
        UpdateActions();
        pmNodes->exec(tvNodes->viewport()->mapToGlobal(at));
    });
}

void TaxRegEdit::BuildGrid() {
    cgEntries->SetDataSet(&ssEntries);
    cgEntries->SetOptions(DefaultGridOptions | goStretchLast | goMultiSelect);
    TGridColumn& type = cgEntries->Columns().Add(
        {.name = u"clType"_s, .caption = u"Тип"_s, .width = 160, .readOnly = true});
    type.OnGetText = [this] { return TypeCaption(CurrentType()); };
    type.OnGetImage = [this] { return TypeIcon(CurrentType()); };
    cgEntries->Columns().Add({.fieldName = u"Name"_s, .width = 150});
    TGridColumn& value =
        cgEntries->Columns().Add({.name = u"clValue"_s, .caption = u"Значение"_s, .width = 200});
    m_valueColumn = &value;
    value.OnGetText = [this] {
        const int type = CurrentType();
        if (ShowsSize(type))
            return SizeText(ssEntries[u"InfoSize"_s].AsInteger());
        return ValueText(type, CurrentInfo());
    };
    value.OnGetEditText = [this] {
        const int type = CurrentType();
        if (type == RegType::String)
            return EscapeToOneLine(FromWin1251(CurrentInfo()));
        return ValueText(type, CurrentInfo());
    };
    value.OnCanEdit = [this] {
        const int type = CurrentType();
        // A Boolean changes through its check box only.
        return m_node && type != RegType::None && type <= RegType::FileName;
    };
    value.OnSetText = [this](const QString& text) {
        switch (CurrentType()) {
        case RegType::Integer:
            StoreInfo(exchange::NumberBytes<qint32>(TryStrToInt(text).value_or(0)));
            break;
        case RegType::Float:
            StoreInfo(exchange::NumberBytes<double>(TryStrToFloat(text).value_or(0)));
            break;
        case RegType::String:
            StoreInfo(ToWin1251(UnescapeOneLine(text)));
            break;
        case RegType::FileName:
            StoreInfo(ToWin1251(text));
            break;
        default: // a Boolean by its check box, the others by their buttons
            break;
        }
    };
    value.OnGetCheckState = [this] {
        return CheckStateOf(exchange::ValueNumber<qint16>(CurrentInfo()) != 0);
    };
    value.OnSetCheckState = [this](TMultiCheckState state) {
        if (m_node && CurrentType() == RegType::Boolean)
            StoreInfo(exchange::NumberBytes<qint16>(state == mcsChecked ? -1 : 0));
    };
    value.OnDrawCell = [this](TDrawInfo& info) {
        auto& look = static_cast<TCellLook&>(info);
        if (CurrentType() == RegType::Boolean) {
            look.style |= ebsCheck;
            look.check = CheckStateOf(exchange::ValueNumber<qint16>(CurrentInfo()) != 0);
            look.text.clear();
        } else {
            look.style &= ~TEditorButtonStyles(ebsCheck);
        }
    };
    value.OnEditButtonClick = [this] { EditValue(); };
    value.OnCloseUpList = [this](const QStringList&, int index) {
        if (index == 0)
            LoadBinary();
        else if (index == 1)
            SaveBinary();
        return false;
    };
    ssEntries.BeforePost = [this] { PostEntry(); };
    ssEntries.BeforeDelete = [this] { DeleteEntry(); };
    ssEntries.OnNewRecord = [this] {
        ssEntries[u"DataType"_s].SetAsInteger(RegType::String);
        if (m_node)
            ssEntries[u"NodeID"_s].SetAsInteger(m_node->Id());
    };
    ssEntries.OnDataScrolled = [this] { EntryScrolled(); };
    cgEntries->OnCustomize = [this] { ShowProperties(true); };
    cgEntries->OnKeyMission = [this](TKeyMission mission) {
        if (mission != kmRefresh)
            return false;
        LoadEntries(0);
        return true;
    };

    for (const TTypeInfo& info : Types) {
        QAction* action = pmDataTypes->addAction(Icon(info.Icon), info.Caption.toString());
        action->setObjectName(u"miType"_s + QString::number(info.Code));
        action->setCheckable(true);
        const int code = info.Code;
        Connect(action, &QAction::triggered, &Form(), [this, code] { SetValueType(code); });
    }
    pmDataTypes->addSeparator();
    QAction* clear = pmDataTypes->addAction(u"Очистить параметр"_s);
    clear->setObjectName(u"miClearValue"_s);
    Connect(clear, &QAction::triggered, &Form(), [this] { ClearValue(); });
    QAction* properties = pmDataTypes->addAction(u"Свойства..."_s);
    properties->setObjectName(u"miValueProperties"_s);
    Connect(properties, &QAction::triggered, &Form(), [this] { ShowProperties(true); });
    cgEntries->setContextMenuPolicy(Qt::CustomContextMenu);
    Connect(cgEntries, &QWidget::customContextMenuRequested, &Form(), [this](const QPoint& at) {
        UpdateActions();
        pmDataTypes->exec(cgEntries->mapToGlobal(at));
    });
}

// ---- Actions of the host -----------------------------------------------------------------------

void TaxRegEdit::Init(const Variant& params) {
    TDecoratedProjectSection::Init(params);
    m_registry = As<IRegistry>(Project());
    m_searchOptions = TfmSearch::NodeNames | TfmSearch::ValueNames;
    m_programHanded = false;
    DoPrimary(params);
}

Variant TaxRegEdit::DoPrimary(const Variant& params) {
    TDecoratedProjectSection::DoPrimary(params);
    if (m_registry) {
        m_key = m_registry->Key();
        LoadNodes();
    }
    if (tvNodes->topLevelItemCount() == 1)
        tvNodes->topLevelItem(0)->setExpanded(true);
    UpdateActions();
    return true;
}

void TaxRegEdit::Done(const Variant& params) {
    if (m_programHanded) {
        try {
            const Ref<IUlxScriptExecutor> executor = As<IUlxScriptExecutor>(Project());
            if (const Ref<IUlxServer> server = executor ? As<IUlxServer>(executor) : nullptr)
                server->Reset();
        } catch (const std::exception& error) {
            ShowException(error); // the section closes all the same
        }
        m_programHanded = false;
    }
    m_node = nullptr;
    m_key = nullptr;
    m_registry = nullptr;
    TDecoratedProjectSection::Done(params);
}

// ---- The node tree -----------------------------------------------------------------------------

void TaxRegEdit::LoadNodes() {
    m_node = nullptr;
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    ssEntries.Close();
    ssNodes.Close();
    ssNodes.Open();
    if (m_key) {
        TStream data(m_key->NodeTable()->Data().Bytes());
        UnPackStoredData(data, ssNodes, DefaultPackOptions);
    }
    // A fresh tree: nothing open, nothing selected.
    tvNodes->setCurrentItem(nullptr);
    tvNodes->collapseAll();
    tvNodes->Rebuild();
    SetStatus({});
}

int TaxRegEdit::ItemId(const QTreeWidgetItem* item) const {
    return tvNodes->NodeId(item);
}

QString TaxRegEdit::ItemPath(const QTreeWidgetItem* item) const {
    return tvNodes->GetNodePath(item);
}

void TaxRegEdit::ReloadTree() {
    QStringList expanded;
    for (QTreeWidgetItemIterator it(tvNodes); *it; ++it) {
        if ((*it)->isExpanded())
            expanded << ItemPath(*it);
    }
    const QString selected = ItemPath(tvNodes->currentItem());
    const int value =
        ssEntries.Active() && !ssEntries.IsEmpty() ? ssEntries[u"ID"_s].AsInteger() : 0;
    LoadNodes();
    for (const QString& path : expanded) {
        if (SelectPath(path))
            tvNodes->currentItem()->setExpanded(true);
    }
    tvNodes->setCurrentItem(nullptr);
    if (!selected.isEmpty() && SelectPath(selected))
        LoadEntries(value);
}

bool TaxRegEdit::SelectPath(const QString& path) {
    QTreeWidgetItem* item = nullptr;
    for (const QString& name : path.split(u'\\')) {
        QTreeWidgetItem* found = tvNodes->ChildNamed(item, name);
        if (!found)
            return false;
        if (item)
            item->setExpanded(true);
        item = found;
    }
    tvNodes->setCurrentItem(item);
    return item != nullptr;
}

void TaxRegEdit::NodeSelected() {
    if (ssEntries.IsEditing())
        ssEntries.Post();
    m_node = nullptr;
    SetStatus({});
    QTreeWidgetItem* item = tvNodes->currentItem();
    if (m_key && item && ItemId(item) > 0) {
        const QString path = ItemPath(item);
        SetStatus(path);
        m_node = m_key->OpenNode(path);
    }
    LoadEntries(0);
}

void TaxRegEdit::LoadEntries(int keepId) {
    if (ssEntries.IsEditing())
        ssEntries.Cancel();
    const int current =
        keepId ? keepId
               : (ssEntries.Active() && !ssEntries.IsEmpty() ? ssEntries[u"ID"_s].AsInteger() : 0);
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    ssEntries.Close();
    ssEntries.Open();
    if (m_node) {
        TStream data(m_node->EntryTable()->Data().Bytes());
        UnPackStoredData(data, ssEntries, DefaultPackOptions);
    }
    if (!current || !ssEntries.Locate(u"ID"_s, current))
        ssEntries.First();
    m_loading = false;
    EntryScrolled();
    UpdateActions();
}

void TaxRegEdit::SetStatus(const QString& text) {
    StatusBarWrapper()->Panels()[0].text = text;
    UpdateStatusBar(false);
}

bool TaxRegEdit::SiblingNamed(const QTreeWidgetItem* item, const QString& name) const {
    return tvNodes->ChildNamed(item->parent(), name, item) != nullptr;
}

void TaxRegEdit::CheckNodeName(const QString& name) const {
    if (name.trimmed().isEmpty() || name.contains(u'\\'))
        throw Exception(u"Недопустимое имя узла \"%1\": имя не может быть пустым и не может "
                        u"содержать символ \"\\\""_s.arg(name));
}

void TaxRegEdit::InsertNode() {
    if (!m_key)
        return;
    QTreeWidgetItem* parent = tvNodes->currentItem();
    if (parent && ItemId(parent) <= 0)
        return;
    if (parent)
        parent->setExpanded(true);
    m_loading = true;
    QTreeWidgetItem* item = tvNodes->AddNode(parent, NewNodeId, NewNodeText);
    m_loading = false;
    tvNodes->setCurrentItem(item);
    tvNodes->editItem(item);
}

void TaxRegEdit::RenameNode() {
    QTreeWidgetItem* item = tvNodes->currentItem();
    if (!m_key || !item || ItemId(item) <= 0)
        return;
    m_renamedId = ItemId(item);
    m_renamedFrom = item->text(0);
    tvNodes->editItem(item);
}

void TaxRegEdit::ItemEdited(QTreeWidgetItem* item) {
    if (m_loading)
        return;
    const int id = ItemId(item);
    if (id != NewNodeId && id != m_renamedId)
        return;
    const QString name = item->text(0);
    const auto reopen = [this, item] {
        Post(tvNodes, [this, item] {
            tvNodes->setCurrentItem(item);
            tvNodes->editItem(item);
        });
    };
    const auto sibling = [&] { return SiblingNamed(item, name); };
    try {
        CheckNodeName(name);
        const QString path = ItemPath(item);
        if (id == NewNodeId) {
            if (sibling())
                throw Exception(u"Узел \"%1\" уже существует"_s.arg(path));
            const int created = m_key->OpenNode(path)->Id();
            const bool loading = std::exchange(m_loading, true);
            tvNodes->SetNodeId(item, created);
            m_loading = loading;
            ssNodes.AppendRecord({created, name, ItemId(item->parent())});
            NodeSelected();
            return;
        }
        const Ref<IRegistryNode> node = m_key->NodeById(id);
        if (!node)
            throw Exception(u"Узел \"%1\" не найден"_s.arg(m_renamedFrom));
        m_renamedId = 0;
        if (node->Name().compare(name, Qt::CaseInsensitive) != 0 && sibling()) {
            const bool loading = std::exchange(m_loading, true);
            item->setText(0, m_renamedFrom);
            m_loading = loading;
            throw Exception(u"Узел \"%1\" уже существует"_s.arg(path));
        }
        node->SetName(name);
        if (ssNodes.Locate(u"ID"_s, id)) {
            ssNodes.Edit();
            ssNodes[u"Name"_s].SetAsString(name);
            ssNodes.Post();
        }
        NodeSelected();
    } catch (const std::exception& error) {
        ShowException(error);
        // A name that cannot be a path part keeps the edit open; a taken one was cancelled.
        if (ItemId(item) == NewNodeId || (id == m_renamedId && item->text(0) == name))
            reopen();
    }
}

void TaxRegEdit::DeleteNode() {
    QTreeWidgetItem* item = tvNodes->currentItem();
    if (!m_key || !item || ItemId(item) <= 0)
        return;
    const Ref<IRegistryNode> node = m_key->OpenNode(ItemPath(item));
    if (!node->ChildNames().isEmpty()) {
        if (!AskYesNo(u"Раздел содержит подразделы, удалить?"_s))
            return;
        if (MessageView(
                u"Раздел \"%1\" будет удален вместе со всеми подразделами. Продолжить?"_s.arg(
                    node->Path()),
                u"Подтверждение"_s, MsgType::Confirmation,
                Button::Yes | Button::No | Button::Cancel, Button::Cancel) != Button::Yes)
            return;
    }
    if (!node->EntryNames().isEmpty() && !AskYesNo(u"Раздел содержит значения, удалить?"_s))
        return;
    const int id = ItemId(item);
    node->Delete();
    m_node = nullptr;
    m_loading = true;
    tvNodes->RemoveNode(item);
    m_loading = false;
    if (ssNodes.Locate(u"ID"_s, id))
        ssNodes.Delete();
    NodeSelected();
}

bool TaxRegEdit::TreeKey(QKeyEvent& event) {
    const QKeyEvent* key = &event;
    const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
    if (!plain || tvNodes->isPersistentEditorOpen(tvNodes->currentItem()) ||
        qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        return false;
    bool handled = true;
    Guard([&] {
        switch (key->key()) {
        case Qt::Key_F5:
            RefreshRegistry();
            break;
        case Qt::Key_F3:
            Search(true);
            break;
        case Qt::Key_Insert:
            InsertNode();
            break;
        case Qt::Key_F2:
            RenameNode();
            break;
        case Qt::Key_Delete:
            DeleteNode();
            break;
        case Qt::Key_Right: {
            QTreeWidgetItem* item = tvNodes->currentItem();
            if (item && !tvNodes->HasChildren(item))
                cgEntries->setFocus();
            else
                handled = false;
            break;
        }
        default:
            handled = false;
        }
    });
    return handled;
}

// ---- Values ------------------------------------------------------------------------------------

int TaxRegEdit::CurrentType() const {
    return ssEntries.Active() && !ssEntries.IsEmpty() ? ssEntries[u"DataType"_s].AsInteger()
                                                      : RegType::None;
}

QByteArray TaxRegEdit::CurrentInfo() const {
    return ssEntries.Active() && !ssEntries.IsEmpty() ? ssEntries[u"Info"_s].AsBytes()
                                                      : QByteArray();
}

void TaxRegEdit::StoreInfo(const QByteArray& bytes) {
    if (!m_node)
        return;
    if (!ssEntries.IsEditing())
        ssEntries.Edit();
    ssEntries[u"Info"_s].SetAsBytes(bytes);
    ssEntries.Post();
}

void TaxRegEdit::PostEntry() {
    if (m_loading)
        return;
    if (!m_node)
        throw Exception(u"Значения можно изменять только у выбранного узла"_s);
    const bool inserting = ssEntries.State() == TDataSetState::Insert;
    const int id = ssEntries[u"ID"_s].AsInteger();
    Ref<IRegistryEntry> entry = inserting ? nullptr : m_node->EntryById(id);
    if (!inserting && !entry)
        throw Exception(u"Значение \"%1\" уже удалено"_s.arg(ssEntries[u"Name"_s].AsString()));
    QStringList others = m_node->EntryNames();
    if (entry)
        others.removeOne(entry->Name());
    const QString name = UniqueValueName(ssEntries[u"Name"_s].AsString(), others);
    if (name != ssEntries[u"Name"_s].AsString())
        ssEntries[u"Name"_s].SetAsString(name);
    const int type = ssEntries[u"DataType"_s].AsInteger();
    const QByteArray info = ssEntries[u"Info"_s].AsBytes();
    if (inserting) {
        entry = m_node->Entry(name);
        entry->SetData(info, type);
        ssEntries[u"ID"_s].SetAsInteger(entry->Id());
        ssEntries[u"NodeID"_s].SetAsInteger(m_node->Id());
        return;
    }
    if (entry->Name() != name)
        entry->SetName(name);
    if (entry->DataType() != type)
        entry->SetDataType(type);
    // A changed type keeps the bytes; they are written only when the user changed them.
    if (entry->Data() != info)
        entry->SetData(info);
}

void TaxRegEdit::DeleteEntry() {
    if (m_loading || !m_node)
        return;
    if (const Ref<IRegistryEntry> entry = m_node->EntryById(ssEntries[u"ID"_s].AsInteger()))
        entry->Delete();
}

void TaxRegEdit::EntryScrolled() {
    if (m_loading || !m_valueColumn)
        return;
    TEditorButtonStyles style;
    switch (CurrentType()) {
    case RegType::Boolean:
        style = ebsCheck;
        break;
    case RegType::Binary:
        style = ebsPickList;
        m_valueColumn->SetPickList({u"Загрузить данные"_s, u"Сохранить данные"_s});
        break;
    case RegType::String:
    case RegType::Table:
    case RegType::Program:
    case RegType::FileName:
        style = ebsEllipsis;
        break;
    default:
        break;
    }
    m_valueColumn->SetEditStyle(style);
    UpdateActions();
}

void TaxRegEdit::SetValueType(int type) {
    if (!m_node || !ssEntries.Active())
        return;
    if (ssEntries.IsEmpty() && !ssEntries.IsEditing())
        ssEntries.Append();
    else if (!ssEntries.IsEditing())
        ssEntries.Edit();
    ssEntries[u"DataType"_s].SetAsInteger(type);
    ssEntries.Post();
    EntryScrolled();
}

void TaxRegEdit::ClearValue() {
    if (!CurrentInfo().isEmpty())
        StoreInfo({});
}

void TaxRegEdit::EditValue() {
    if (!m_node || !ssEntries.Active() || ssEntries.IsEmpty())
        return;
    if (ssEntries.State() == TDataSetState::Insert)
        ssEntries.Post();
    switch (CurrentType()) {
    case RegType::String:
        if (const auto text = EnterText(u"Строковый параметр"_s, FromWin1251(CurrentInfo())))
            StoreInfo(ToWin1251(*text));
        break;
    case RegType::Program:
        EditProgram();
        break;
    case RegType::Table:
        EditTable();
        break;
    case RegType::FileName: {
        TFileDialog dialog{.title = u"Имя файла"_s, .fileName = FromWin1251(CurrentInfo())};
        dialog.filter = u"Все файлы (*.*)|*.*"_s;
        const QString file = dialog.Open();
        if (!file.isEmpty())
            StoreInfo(ToWin1251(file));
        break;
    }
    case RegType::Binary:
        LoadBinary();
        break;
    default:
        break;
    }
}

void TaxRegEdit::EditProgram() {
    const QString name = ssEntries[u"Name"_s].AsString();
    const Ref<IUlxScriptExecutor> executor = As<IUlxScriptExecutor>(Project());
    const Ref<IUlxServer> server = executor ? As<IUlxServer>(executor) : nullptr;
    if (!server) {
        if (const auto text = EnterText(u"Параметр программа"_s, FromWin1251(CurrentInfo())))
            StoreInfo(ToWin1251(*text));
        return;
    }
    if (!m_node->Entry(name)->Exists())
        throw Exception(u"TUlxProgramEntry.Create: Переданы ошибочные параметры"_s);
    const Ref<IUlxProgram> program = MakeRef<TRegistryProgram>(
        m_node, name, [this](const QString&) { Post(&Form(), [this] { ProgramChanged(); }); });
    m_programHanded = true;
    server->Execute(UlxAction::Edit, program);
}

void TaxRegEdit::ProgramChanged() {
    if (m_key)
        m_key->Refresh();
    ReloadTree();
}

void TaxRegEdit::EditTable() {
    TModal<columnedit::TfmRegEditTable> dialog;
    dialog->SetSingleKey(true);
    TStream stream(CurrentInfo());
    if (dialog->Edit(stream, m_node->Path(), !RegOptions().HexTables(),
                     ssEntries[u"Name"_s].AsString()))
        StoreInfo(stream.Bytes());
}

void TaxRegEdit::LoadBinary() {
    TFileDialog dialog{.title = u"Загрузить данные"_s, .filter = u"Все файлы (*.*)|*.*"_s};
    const QString file = dialog.Open();
    if (!file.isEmpty())
        StoreInfo(ReadFile(file));
}

void TaxRegEdit::SaveBinary() {
    TFileDialog dialog{.title = u"Сохранить данные"_s,
                       .filter = u"Все файлы (*.*)|*.*"_s,
                       .fileName = ssEntries[u"Name"_s].AsString()};
    const QString file = dialog.Save();
    if (!file.isEmpty())
        SaveFile(file, CurrentInfo());
}

void TaxRegEdit::ShowProperties(bool ofValue) {
    if (!m_key)
        return;
    QString name;
    std::optional<TRegistryAudit> audit;
    if (ofValue) {
        if (!m_node || !ssEntries.Active() || ssEntries.IsEmpty())
            return;
        const Ref<IRegistryEntry> entry = m_node->EntryById(ssEntries[u"ID"_s].AsInteger());
        if (!entry)
            return;
        name = entry->Name();
        audit = entry->Audit();
    } else {
        if (!m_node)
            return;
        name = m_node->Name();
        audit = m_node->Audit();
    }
    TModal<TfmProperties> dialog(name, audit);
    dialog.Execute();
}

void TaxRegEdit::UpdateActions() {
    const bool node = m_node && m_key;
    const int type = CurrentType();
    const bool hasValue = node && ssEntries.Active() && !ssEntries.IsEmpty();
    for (QAction* action : pmDataTypes->actions()) {
        if (action->objectName().startsWith(u"miType")) {
            action->setEnabled(node);
            action->setChecked(hasValue &&
                               action->objectName() == u"miType"_s + QString::number(type));
        }
    }
    if (QAction* clear = Action(u"miClearValue"))
        clear->setEnabled(hasValue && !CurrentInfo().isEmpty());
    if (QAction* paste = Action(u"acPaste"))
        paste->setEnabled(m_clipboard != nullptr && node);
    for (QStringView name : {u"acExport", u"acCopy"}) {
        if (QAction* action = Action(name))
            action->setEnabled(node);
    }
    for (QStringView name : {u"acRefresh", u"acUsers", u"acImport", u"acSearch"}) {
        if (QAction* action = Action(name))
            action->setEnabled(m_key != nullptr);
    }
    tvNodes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cgEntries->SetReadOnly(!node);
}

QStringList TaxRegEdit::SelectedValueNames() const {
    QStringList names;
    if (!ssEntries.Active() || ssEntries.IsEmpty())
        return names;
    if (!cgEntries->Selection().IsEmpty()) {
        auto& entries = const_cast<TStaticSet&>(ssEntries);
        const TBookmark kept = entries.Bookmark();
        for (const TBookmark record : cgEntries->Selection().Items()) {
            if (entries.TryGotoBookmark(record))
                names << entries[u"Name"_s].AsString();
        }
        entries.TryGotoBookmark(kept);
    }
    if (names.isEmpty())
        names << ssEntries[u"Name"_s].AsString();
    return names;
}

// ---- Commands ----------------------------------------------------------------------------------

void TaxRegEdit::RefreshRegistry() {
    if (!m_key)
        return;
    m_key->Refresh();
    ReloadTree();
}

void TaxRegEdit::SetUser() {
    if (!m_registry || !m_key)
        return;
    TModal<TfmUsers> dialog;
    dialog->SetUsers(m_registry->Users());
    const bool accepted = dialog.Execute();
    const bool remove = accepted && dialog->DeleteInfo() && !dialog->UserName().isEmpty();
    const QString user = dialog->UserName();
    const auto reload = qScopeGuard([this] { LoadNodes(); });
    if (remove)
        m_registry->DeleteUser(user);
}

TRegistryDataExchange& TaxRegEdit::Exchange() {
    if (!m_exchange) {
        m_exchange = std::make_unique<TRegistryDataExchange>(RootName);
        m_exchange->SetRegistry(m_registry);
    }
    return *m_exchange;
}

void TaxRegEdit::ExportData() {
    if (!m_node)
        return;
    if (ssEntries.IsEditing())
        ssEntries.Post();
    const bool values = m_gridFocused && ssEntries.Active() && !ssEntries.IsEmpty();
    QString name = values ? ssEntries[u"Name"_s].AsString() : m_node->Name();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    TFileDialog dialog{.title = u"Экспорт данных реестра"_s,
                       .filter = u"Реестр в XML (*.xml)|*.xml|Файл реестра (*.rg)|*.rg"_s,
                       .defaultExt = u"rg"_s,
                       .fileName = name};
    dialog.confirmOverwrite = false;
    const QString file = dialog.Save();
    if (file.isEmpty())
        return;
    int flags = 0;
    if (FileExists(file)) {
        if (QFileInfo(file).suffix().compare(u"xml", Qt::CaseInsensitive) == 0) {
            if (MessageView(u"Файл существует. Дописать его?"_s, u"Запрос"_s, MsgType::Confirmation,
                            Button::Yes | Button::No) == Button::Yes)
                flags |= ExchangeFlag::Append;
        } else if (MessageView(u"Файл существует. Заменить его?"_s, u"Запрос"_s,
                               MsgType::Confirmation, Button::Yes | Button::No) != Button::Yes) {
            return;
        }
    }
    const TRegOptions& options = RegOptions();
    if (options.HexTables())
        flags |= ExchangeFlag::HexTables;
    if (!options.ParamsSave)
        flags |= ExchangeFlag::NoParams;
    if (options.RelativePathSaveEx)
        flags |= ExchangeFlag::RootMacro;
    QString names;
    if (values) {
        QStringList quoted;
        for (const QString& value : SelectedValueNames())
            quoted << QuotedStr(value, u'"');
        names = quoted.join(u',');
    } else {
        flags |= ExchangeFlag::Recursive;
    }
    Exchange().ExportToFile(file, {}, exchange::FormatByExtension, flags, names, m_node->Path());
}

void TaxRegEdit::ImportData() {
    if (!m_key)
        return;
    TFileDialog dialog{.title = u"Импорт данных реестра"_s,
                       .filter = u"Файл реестра (*.rg)|*.rg|Реестр в XML (*.xml)|*.xml|"
                                 u"Файлы реестра|*.rg;*.xml"_s,
                       .filterIndex = 3};
    const QStringList files = dialog.OpenSeveral();
    if (!files.isEmpty())
        ImportFiles(files);
}

void TaxRegEdit::ImportFiles(const QStringList& files) {
    if (!m_key)
        return;
    if (ssEntries.IsEditing())
        ssEntries.Post();
    std::exception_ptr failure;
    for (const QString& file : files) {
        try {
            ImportFile(file);
        } catch (...) {
            failure = std::current_exception();
            break;
        }
    }
    // What the files before a failing one imported stays, and the tree shows it.
    m_key->Refresh();
    ReloadTree();
    if (failure)
        std::rethrow_exception(failure);
}

void TaxRegEdit::ImportFile(const QString& file) {
    if (QFileInfo(file).suffix().compare(u"xml", Qt::CaseInsensitive) == 0) {
        const TXmlDocument document = LoadXMLDocument(file);
        const int version = XmlFormatVersion(document.Root().Attribute("version"));
        if (version > SupportedXmlVersion &&
            MessageView(u"Версия XML формата выше ожидаемой. Выполнить импорт?"_s,
                        u"Предупреждение"_s, MsgType::Warning,
                        Button::Yes | Button::No) != Button::Yes)
            return;
    }
    TRegistryDataExchange importer(RootName);
    importer.SetRegistry(m_registry);
    importer.ImportFromFile(file, {}, exchange::FormatByExtension,
                            ExchangeFlag::Recursive | ExchangeFlag::NoProtocol, {}, {});
}

void TaxRegEdit::CopyNodeData() {
    if (!m_node)
        return;
    if (ssEntries.IsEditing())
        ssEntries.Post();
    auto document = std::make_unique<TXmlDocument>("registry");
    if (m_gridFocused)
        CopyNode(document->Root(), *m_node, m_node->Path(), SelectedValueNames(), false);
    else
        CopyNode(document->Root(), *m_node, m_node->Path(), {}, true);
    m_clipboard = std::move(document);
    UpdateActions();
}

void TaxRegEdit::CopyNode(XmlElement parent, IRegistryNode& node, const QString& path,
                          const QStringList& only, bool recurse) {
    XmlElement element = parent.Append("node");
    element.SetAttribute("path", path);
    for (const QString& name : node.EntryNames()) {
        if (!only.isEmpty() && !only.contains(name, Qt::CaseInsensitive))
            continue;
        const Ref<IRegistryEntry> entry = node.Entry(name);
        XmlElement value = element.Append("value");
        value.SetAttribute("type", QString::number(entry->DataType()));
        value.SetAttribute("name", name);
        value.SetText(exchange::EncodeValueText(entry->DataType(), entry->Data()));
    }
    if (!recurse)
        return;
    for (const QString& child : node.ChildNames())
        CopyNode(element, *node.OpenNode(child), child, {}, true);
}

void TaxRegEdit::PasteNodeData() {
    if (!m_node || !m_clipboard)
        return;
    if (ssEntries.IsEditing())
        ssEntries.Post();
    const QString target = m_node->Path();
    InTransaction(*m_registry, [&] {
        for (XmlElement element : m_clipboard->Root().Children("node"))
            PasteNode(element, target);
    });
    m_key->Refresh();
    ReloadTree();
}

void TaxRegEdit::PasteNode(XmlElement element, const QString& path) {
    const Ref<IRegistryNode> node = m_key->OpenNode(path);
    node->Id();
    for (XmlElement value : element.Children("value")) {
        const int type = value.Attribute("type").toInt();
        const Ref<IRegistryEntry> entry = node->Entry(value.Attribute("name"));
        // An empty text is data too: the copied value was empty.
        entry->SetData(exchange::DecodeValueText(type, value.Text()), type);
    }
    for (XmlElement child : element.Children("node"))
        PasteNode(child, path + u'\\' + child.Attribute("path"));
}

void TaxRegEdit::EditOptions() {
    TModal<TfrmRegOptions> dialog;
    if (dialog->Execute(m_registry.Get()))
        RegOptions().Write();
}

// ---- Search ------------------------------------------------------------------------------------

void TaxRegEdit::Search(bool next) {
    if (!m_key)
        return;
    if (!next || m_searchText.isEmpty()) {
        TModal<TfmSearch> dialog;
        if (!dialog->Execute(m_searchText, m_searchHistory, m_searchOptions))
            return;
        tvNodes->setFocus();
        next = false;
    }
    const bool values = m_searchOptions & (TfmSearch::ValueNames | TfmSearch::ValueTexts);
    const auto finished = [&] {
        ShowNotice(u"Поиск завершен"_s);
        if (values)
            LoadEntries(0);
    };
    if (m_searchOptions == 0 || m_searchText.isEmpty() || tvNodes->topLevelItemCount() == 0) {
        ShowNotice(u"Поиск завершен"_s);
        return;
    }
    QTreeWidgetItem* item = tvNodes->currentItem();
    bool continuing = next && values;
    if (!item) {
        item = tvNodes->topLevelItem(0);
        continuing = false;
    } else if (next && !values) {
        item = NextItem(item);
    }
    for (; item; item = NextItem(item)) {
        if (SearchNode(item, continuing))
            return;
        continuing = false;
    }
    finished();
}

bool TaxRegEdit::SearchNode(QTreeWidgetItem* item, bool continuing) {
    const QString upper = m_searchText.toUpper();
    const bool values = m_searchOptions & (TfmSearch::ValueNames | TfmSearch::ValueTexts);
    int row = 0;
    if (values) {
        if (tvNodes->currentItem() != item)
            tvNodes->setCurrentItem(item);
        row = continuing ? ssEntries.RowIndex() + 1 : 0;
        if (continuing && row >= ssEntries.RowCount())
            return false;
    } else {
        tvNodes->setCurrentItem(item);
    }
    if ((!values || ssEntries.IsEmpty() || row == 0) && (m_searchOptions & TfmSearch::NodeNames) &&
        Matches(item->text(0), upper))
        return true;
    if (!values)
        return false;
    for (; row < ssEntries.RowCount(); ++row) {
        ssEntries.SetRecNo(row + 1);
        if (((m_searchOptions & TfmSearch::ValueNames) &&
             Matches(ssEntries[u"Name"_s].AsString(), upper)) ||
            ((m_searchOptions & TfmSearch::ValueTexts) &&
             Matches(ValueText(CurrentType(), CurrentInfo()), upper)))
            return true;
    }
    return false;
}

QTreeWidgetItem* TaxRegEdit::NextItem(QTreeWidgetItem* item) {
    tvNodes->FillChildren(item);
    if (item->childCount() > 0)
        return item->child(0);
    for (; item; item = item->parent()) {
        QTreeWidgetItem* parent = item->parent();
        const int index = parent ? parent->indexOfChild(item) : tvNodes->indexOfTopLevelItem(item);
        const int count = parent ? parent->childCount() : tvNodes->topLevelItemCount();
        if (index + 1 < count)
            return parent ? parent->child(index + 1) : tvNodes->topLevelItem(index + 1);
    }
    return nullptr;
}

} // namespace tessara::farregedit
