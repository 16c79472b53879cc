#include "plugins/areaeditor/InterfaceFrame.h"
#include "plugins/areaeditor/RegionCommands.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/SldUtils.h"
#include "platform/core/Text.h"
#include "platform/core/Xml.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/areaeditor/model/ComplectFile.h"
#include "plugins/areaeditor/model/Criteria.h"
#include "plugins/areaeditor/model/Names.h"
#include "plugins/exchange/RegistryDataExchange.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

namespace tessara::areaeditor {
namespace {

constexpr int EditFlag = 1;

} // namespace

void RaiseFrameError(const QString& message) {
    throw Exception(u"TfrmInterfaceFrame: "_s + message);
}

TfrmInterfaceFrame::TfrmInterfaceFrame(QWidget* parent)
    : QWidget(parent), cbDocs(Make<QComboBox>(u"cbDocs")), tbMain(Make<QToolBar>(u"tbMain")),
      gbFrame(Make<QGroupBox>(u"gbFrame")), tvTree(Make<TRegionTree>(u"tvTree")),
      gbParams(new TRegionParams(*this)), m_commands(std::make_unique<TRegionCommands>(*this)) {
    setObjectName(u"frmInterfaceFrame"_s);
    const auto action = [this](QToolBar* bar, QStringView name, QStringView icon, QStringView hint,
                               std::function<void()> handler) {
        QAction* a = MakeAction(this, {.name = name, .text = hint, .icon = icon, .hint = hint},
                                std::move(handler));
        bar->addAction(a);
        return a;
    };
    cbDocs->setMinimumWidth(260);
    cbDocs->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tbFunctEdit = action(tbMain, u"tbFunctEdit", u"code-function", u"Пользовательские функции", {});
    tbCritEdit = action(tbMain, u"tbCritEdit", u"view-list-details", u"Список критериев", {});
    tbMain->addSeparator();
    tbComplSelect = action(tbMain, u"tbComplSelect", u"document-open", u"Выбрать комплект", [this] {
        if (SelectComplect)
            SelectComplect(DocPath() + u"\\Комплекты"_s);
        Reload();
        gbParams->Clear();
    });
    tbMain->addSeparator();
    tbAddGroup = action(tbMain, u"tbAddGroup", u"folder-new", u"Добавить группу",
                        [this] { m_commands->AddGroup(); });
    tbAddVar = action(tbMain, u"tbAddVar", u"list-add", u"Добавить вариант",
                      [this] { m_commands->AddVariant(); });
    tbAddReg = action(tbMain, u"tbAddReg", u"insert-text", u"Добавить область",
                      [this] { m_commands->AddRegion(); });
    tbDel =
        action(tbMain, u"tbDel", u"edit-delete", u"Удалить", [this] { m_commands->DeleteNode(); });
    tbCopyCrit = action(tbMain, u"tbCopyCrit", u"edit-copy", u"Скопировать вариант",
                        [this] { m_commands->CopyVariant(); });
    tbRename = action(tbMain, u"tbRename", u"edit-rename", u"Переименовать",
                      [this] { m_commands->RenameNode(); });
    tbDown = action(tbMain, u"tbDown", u"go-down", u"Сдвинуть вариант вниз",
                    [this] { m_commands->MoveVariant(false); });
    tbUp = action(tbMain, u"tbUp", u"go-up", u"Сдвинуть вариант вверх",
                  [this] { m_commands->MoveVariant(true); });
    tbMain->addSeparator();
    tbExportRegions =
        action(tbMain, u"tbExportRegions", u"document-export", u"Экспортировать области документа",
               [this] {
                   TFileDialog dialog{.filter = u"*.xml|*.xml"_s, .defaultExt = u"xml"_s};
                   const QString file = dialog.Save();
                   if (!file.isEmpty())
                       DoExport(file);
               });
    tbMain->setIconSize({16, 16});
    tbMain->installEventFilter(this);

    tvTree->CanEdit = [this] { return CanChange(); };
    Connect(&tvTree->CriteriaButton(), &QToolButton::clicked, this,
            [this] { m_commands->EditCriteria(); });
    Connect(tvTree, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
    Connect(cbDocs, &QComboBox::activated, this, [this] {
        LoadCriteria();
        Reload();
        gbParams->Clear();
    });

    Column{LayoutItem(tvTree).Grow()}.AttachTo(gbFrame);
    auto* splitter = Make<QSplitter>(u"Splitter1", Qt::Horizontal);
    Split(splitter, {LayoutItem(gbFrame).Grow(), gbParams});
    splitter->setSizes({420, 360});
    Column{Row{cbDocs, LayoutItem(tbMain).Grow()}, LayoutItem(splitter).Grow()}.AttachTo(this);
    SetEmptyButtons();
    tbComplSelect->setEnabled(false);
    tbFunctEdit->setEnabled(false);
    tbCritEdit->setEnabled(false);
}

TfrmInterfaceFrame::~TfrmInterfaceFrame() = default;

QString TfrmInterfaceFrame::BasePath() {
    return u"%root%\\Объекты\\Документы\\Настройки\\ФорматыОбластей"_s;
}

IRegistryKey& TfrmInterfaceFrame::Branch() const {
    if (!m_branch)
        RaiseFrameError(u"Не задан реестр"_s);
    return *m_branch;
}

QString TfrmInterfaceFrame::DocumentFolder() const {
    const QString text = cbDocs->currentText();
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close > 0)
            return text.mid(1, close - 1);
    }
    return text;
}

QString TfrmInterfaceFrame::DocPath() const {
    return BasePath() + u'\\' + DocumentFolder();
}

QString TfrmInterfaceFrame::ComplectPath() const {
    return DocPath() + u"\\Комплекты\\"_s + m_active;
}

bool TfrmInterfaceFrame::EditingAllowed() const {
    return !m_system || m_appFlag;
}

void TfrmInterfaceFrame::Initialize(Ref<IRegistry> registry, const QString& documentTypes,
                                    bool noExport, Ref<IDereferenceInfo> dereference) {
    m_registry = std::move(registry);
    m_branch = m_registry->Key();
    m_dereference = std::move(dereference);
    m_noExport = noExport;
    m_documentTypes = FromCommaText(documentTypes);
    m_active.clear();
    gbParams->Clear();
    m_opened = m_system = m_failed = false;
    m_functions = std::make_unique<TFunctionsDescriptions>();
    LoadDocuments();
    RefreshFlags();
}

void TfrmInterfaceFrame::RefreshFlags() {
    m_appFlag = AppFlag(EditFlag);
    tbExportRegions->setVisible(!m_noExport);
    for (QAction* action : {tbAddGroup, tbAddVar, tbAddReg, tbRename})
        action->setVisible(m_appFlag);
    SetButtons();
    gbParams->SetButtons();
    tvTree->PlaceCriteriaButton();
}

void TfrmInterfaceFrame::LoadDocuments() {
    QStringList names = Branch().OpenNode(BasePath())->ChildNames();
    names.removeIf([](const QString& name) { return SameText(name, u"Функции"); });
    names.sort();
    const QString chosen = cbDocs->currentText();
    cbDocs->clear();
    for (const QString& name : names) {
        QString caption = name;
        for (const QString& entry : m_documentTypes) {
            if (GetNamePart(entry) == name) {
                caption = u'[' + name + u"] "_s + GetValuePart(entry);
                break;
            }
        }
        cbDocs->addItem(caption);
    }
    const int index = cbDocs->findText(chosen);
    cbDocs->setCurrentIndex(index >= 0 ? index : (cbDocs->count() > 0 ? 0 : -1));
}

void TfrmInterfaceFrame::LoadCriteria() {
    tvTree->SetCriteria(
        CriteriaNames(Branch().OpenNode(DocPath() + u"\\Критерии"_s)->EntryNames()));
}

void TfrmInterfaceFrame::Open() {
    if (cbDocs->currentIndex() < 0) {
        ShowError(u"Не задан тип документа"_s);
        return;
    }
    LoadCriteria();
    const QString active =
        Branch().OpenNode(DocPath() + u"\\Комплекты"_s)->Entry(u"Активный"_s)->AsString().trimmed();
    if (active.isEmpty()) {
        ShowError(u"Для документа "_s + DocumentFolder() + u" не задан активный комплект"_s);
        return;
    }
    m_active = active;
    gbFrame->setTitle(u" [Активный комплект: "_s + m_active + u"] "_s);
    Rebuild();
    tbComplSelect->setEnabled(true);
    m_opened = true;
    gbParams->Clear();
}

void TfrmInterfaceFrame::Close() {
    tvTree->ClearNodes();
    gbParams->Clear();
    m_registry = nullptr;
    m_branch = nullptr;
    m_dereference = nullptr;
    m_functions.reset();
    tvTree->SetCriteria({});
    m_documentTypes.clear();
    m_opened = false;
}

void TfrmInterfaceFrame::FailBuild(const QString& message) {
    tvTree->ClearNodes();
    m_system = false;
    m_failed = true;
    SetEmptyButtons();
    for (QAction* action : {tbAddGroup, tbDel})
        action->setEnabled(false);
    tbComplSelect->setEnabled(true);
    gbParams->Clear();
    if (!message.isEmpty())
        ShowError(message);
}

void TfrmInterfaceFrame::Rebuild() {
    m_rebuilding = true;
    tvTree->setUpdatesEnabled(false);
    tvTree->ClearNodes();
    try {
        const Ref<IRegistryNode> complect = Branch().OpenNode(ComplectPath());
        m_system = complect->Entry(u"Системный"_s)->AsBoolean();
        SetEmptyButtons();
        gbParams->setEnabled(true);
        tvTree->Fill(Branch(), *complect, ComplectPath());
    } catch (...) {
        m_rebuilding = false;
        tvTree->setUpdatesEnabled(true);
        FailBuild({});
        throw;
    }
    m_rebuilding = false;
    m_failed = false;
    tvTree->setUpdatesEnabled(true);
    SetButtons();
}

void TfrmInterfaceFrame::Reload(const QString& select) {
    if (!m_opened)
        return;
    try {
        m_active = Branch()
                       .OpenNode(DocPath() + u"\\Комплекты"_s)
                       ->Entry(u"Активный"_s)
                       ->AsString()
                       .trimmed();
        gbFrame->setTitle(u" [Активный комплект: "_s + m_active + u"] "_s);
        if (m_active.isEmpty()) {
            // The complects node itself is no complect: nothing is shown, so nothing is written.
            FailBuild(u"Для документа "_s + DocumentFolder() + u" не задан активный комплект"_s);
            return;
        }
        Rebuild();
    } catch (const Exception& error) {
        FailBuild(error.Message());
        return;
    }
    if (QTreeWidgetItem* item = select.isEmpty() ? nullptr : tvTree->Find(select)) {
        tvTree->setCurrentItem(item);
        tvTree->scrollToItem(item);
    }
}

QTreeWidgetItem* TfrmInterfaceFrame::Current() const {
    return tvTree->currentItem();
}

bool TfrmInterfaceFrame::CanChange() const {
    return !m_active.isEmpty() && !m_failed && EditingAllowed();
}

void TfrmInterfaceFrame::SetEmptyButtons() {
    tbAddGroup->setEnabled(CanChange());
    for (QAction* action : {tbAddVar, tbAddReg, tbDel, tbCopyCrit, tbRename, tbDown, tbUp})
        action->setEnabled(false);
}

void TfrmInterfaceFrame::SetButtons() {
    QTreeWidgetItem* item = Current();
    const int kind = KindOf(item);
    const bool edit = CanChange();
    const bool isDefault = IsDefault(item);
    tbAddGroup->setEnabled(edit);
    tbAddVar->setEnabled(edit && kind == nkGroup);
    tbAddReg->setEnabled(edit && kind == nkVariant);
    tbCopyCrit->setEnabled(edit && kind == nkVariant);
    tbRename->setEnabled(edit && kind >= 0 && kind != nkVariant);
    tbDel->setEnabled(edit && kind >= 0 && !(kind == nkVariant && isDefault) &&
                      (kind == nkVariant || m_appFlag));
    tbDown->setEnabled(edit && kind == nkVariant && !isDefault);
    tbUp->setEnabled(edit && kind == nkVariant && !isDefault);
}

void TfrmInterfaceFrame::SelectionChanged() {
    SetButtons();
    tvTree->PlaceCriteriaButton();
    if (m_rebuilding)
        return;
    QTreeWidgetItem* item = Current();
    if (KindOf(item) == nkRegion)
        gbParams->ShowRegion(item);
    else
        gbParams->Clear();
}

bool TfrmInterfaceFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tbMain && event->type() == QEvent::MouseButtonDblClick)
        RefreshFlags();
    return QWidget::eventFilter(watched, event);
}

void TfrmInterfaceFrame::DoExport(const QString& fileName) {
    // The file names the host's root as "%root%", so that it imports into any installation.
    const QString full = Branch().OpenNode(DocPath())->Path();
    const qsizetype cut = full.indexOf(u'\\');
    const QString rootName = cut >= 0 ? full.left(cut) : full;
    const QString path = u"%root%"_s + (cut >= 0 ? full.mid(cut) : QString());
    {
        TWaitCursor wait;
        TXmlDocument document;
        exchange::TRegistryDataExchange exchange(rootName);
        exchange.SetRegistry(m_registry);
        exchange.ExportPath(document, path, true);
        exchange.ExportPath(document, path, false);
        SaveFile(fileName, LaidOutXml(document));
    }
    ShowNotice(u"Экспорт успешно завершен"_s);
}

} // namespace tessara::areaeditor
