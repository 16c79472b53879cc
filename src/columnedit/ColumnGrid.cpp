#include "columnedit/ColumnGrid.h"

#include "columnedit/model/ColumnChecker.h"
#include "columnedit/model/MultiSearch.h"
#include "platform/core/Text.h"
#include "platform/data/RecordPeek.h"
#include "platform/grid/ColumnKinds.h"
#include "platform/grid/GridColumns.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

namespace tessara::columnedit {
namespace {

constexpr int FilterImage = 15;
constexpr int NoFilterImage = 13;

/// "Найти колонку": the text and two options; it searches downward only.
class TFindDialog : public QDialog {
public:
    explicit TFindDialog(QWidget* parent) : QDialog(parent) {
        setWindowTitle(u"Найти колонку"_s);
        Column{Form{{u"&Образец:"_s, edText}}, Row{chkCase, chkWhole, Stretch{}}, OkCancel{}}
            .AttachTo(this);
    }
    QLineEdit* edText = Make<QLineEdit>(u"edText");
    QCheckBox* chkCase = Make<QCheckBox>(u"chkCase", u"С учетом &регистра"_s);
    QCheckBox* chkWhole = Make<QCheckBox>(u"chkWhole", u"Только &целые слова"_s);
};

} // namespace

TColumnGrid::TColumnGrid(TEditorContext& context, TGridCommands commands)
    : m_context(context), m_commands(std::move(commands)), m_toolBar(MakeToolBar(u"tbFields")),
      m_grid(new TCoolGrid), m_filterMenu(new QMenu(m_toolBar)) {
    m_toolBar->setOrientation(Qt::Vertical);
    m_toolBar->setIconSize({16, 16});
    m_filterMenu->setObjectName(u"pmFilter"_s);
    TColumnList& columns = context.columns;
    Add(u"tbImport", u"Выбрать из стандартных", u"document-import",
        [this] { m_commands.import(); });
    Add(u"tbImportProtected", u"Выбрать из колонок базового шаблона", u"document-revert",
        [this] { m_commands.importProtected(); });
    Add(u"tbAlgorithms", u"Показать все алгоритмы шаблона", u"view-list-details", [this] {
        const QStringList names = m_context.columns.Algorithms();
        ShowNotice(names.isEmpty() ? u"Алгоритмы не найдены"_s
                                   : u"Алгоритмы:\r\n"_s + names.join(u"\r\n"_s));
    });
    Add(u"tbNew", u"Добавить новую колонку", u"list-add", [this] { NewColumn(); });
    Add(u"tbDel", u"Удалить колонку", u"list-remove", [this] { DeleteSelected(); });
    Add(u"tbUp", u"Преместить колонку влево", u"go-up", [this] { MoveSelected(true); });
    Add(u"tbDown", u"Преместить колонку вправо", u"go-down", [this] { MoveSelected(false); });
    Add(u"tbMulti", u"Редактировать выделенные колонки", u"document-edit", [this] {
        m_commands.editSelected();
        m_context.Refresh();
    });
    Add(u"tbCheck", u"Показать возможные ошибки в колонках", u"tools-check-spelling",
        [this] { m_commands.check(); });
    Add(u"tbPaste", u"Вставить колонки", u"edit-paste", [this] { m_commands.paste(); });
    Add(u"tbCopy", u"Копировать колонки", u"edit-copy", [this] { m_commands.copy(); });
    Add(u"tbAutomatType", u"Автоматическое определение вывода колонок", u"view-visible",
        [this] { m_commands.autoHide(true, nullptr); });
    Add(u"tbShowFormula", u"Разобрать формулу", u"accessories-calculator",
        [this] { m_commands.showFormula(); });
    for (QStringView name : {u"tbFilterType", u"tbFilterGroup"}) {
        QAction* filter = Add(name,
                              name == u"tbFilterType" ? u"Фильтр по типу колонки"
                                                      : u"Фильтр по группе суммируемых колонок",
                              u"view-filter", {});
        filter->setMenu(m_filterMenu);
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(filter)))
            button->setPopupMode(QToolButton::InstantPopup);
    }
    QObject::connect(m_filterMenu, &QMenu::aboutToShow, m_filterMenu,
                     [this] { Guard([this] { pmFilterPopup(); }); });
    QAction* references = Add(u"tbReferences", u"Показать зависимости колонок", u"code-context",
                              [this] { m_commands.references(); });
    references->setText(u"Ссылки"_s);
    QAction* captions = Add(u"tbRefreshCaptions", u"Перечитать заголовки полей из clm-файла",
                            u"view-refresh", [this] {
                                // The plain button only announces the reading; see its menu.
                                RefreshCaptions(false);
                            });
    auto* names = m_namesMenu = new QMenu(m_toolBar);
    names->setObjectName(u"pmUpdateNames"_s);
    names->addAction(MakeAction(names, {.name = u"miUpdateCaptions", .text = u"Обновить заголовки"},
                                [this] { RefreshCaptions(false); }));
    names->addAction(
        MakeAction(names, {.name = u"miUpdateDBNames", .text = u"Обновить физические имена полей"},
                   [this] { RefreshCaptions(true); }));
    captions->setMenu(names);
    if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(captions)))
        button->setPopupMode(QToolButton::InstantPopup);
    Add(u"tbFind", u"Найти колонку", u"edit-find", [this] { tbFindClick(); });
    for (QStringView name :
         {u"tbCheck", u"tbShowFormula", u"tbFilterType", u"tbFilterGroup", u"tbImportProtected"})
        Button(name)->setVisible(false);
    BuildGrid();
    SetBound(false);
    (void)columns;
}

QAction* TColumnGrid::Add(QStringView name, QStringView hint, QStringView icon,
                          std::function<void()> run) {
    QAction* action =
        MakeAction(m_toolBar, {.name = name, .text = hint, .icon = icon, .hint = hint},
                   run ? std::move(run) : std::function<void()>([] {}));
    m_toolBar->addAction(action);
    return action;
}

QAction* TColumnGrid::Button(QStringView name) const {
    for (QAction* action : m_toolBar->actions())
        if (action->objectName() == name)
            return action;
    throw Exception(u"Нет кнопки %1"_s.arg(name));
}

void TColumnGrid::BuildGrid() {
    TCoolGrid& grid = *m_grid;
    grid.setObjectName(u"CGFields"_s);
    grid.setMinimumWidth(50);
    const TColumnRecords& f = m_context.columns.Fields();
    grid.SetDataSet(&m_context.columns.Set());
    grid.SetOptions(goEditing | goTitles | goIndicator | goColumnResize | goLines | goMultiSelect |
                    goAutoFilter | goStretchLast);
    grid.ChangeDimensions().indicatorSize = 54;
    QList<QIcon> images{QIcon()};
    for (int flag = 1; flag <= 15; ++flag)
        images << Icon(u"dialog-warning");
    grid.ChangeDimensions().recordImages = images;
    auto& hidden = grid.Columns().Add<TCheckColumn>({.name = u"CGFieldsHidden"_s,
                                                     .fieldName = u"Required"_s,
                                                     .caption = QString(),
                                                     .width = 20,
                                                     .fixed = true,
                                                     .hint = u"Скрыть"_s});
    hidden.OnGetText = [] { return QString(); };
    hidden.ChangeTitle().icon = Icon(u"view-hidden");
    hidden.ChangeTitle().options = {};
    hidden.OnGetCheckState = [&f] { return CheckStateOf(f.Required.AsInteger() & 0x20); };
    hidden.OnSetCheckState = [this](TMultiCheckState state) {
        m_context.columns.SetHidden(state == mcsChecked);
        m_context.Refresh();
    };
    hidden.OnGetCheckColor = [&f] {
        return f.BaseHiddenDiffer.AsBoolean() ? QColor(Qt::blue) : QColor();
    };
    hidden.OnCanEdit = [this] { return m_context.modes.editing && !m_readOnly; };
    auto& name = grid.Columns().Add({.name = u"CGFieldsName"_s,
                                     .fieldName = u"Name"_s,
                                     .caption = u"Имя колонки"_s,
                                     .width = 295});
    name.OnSetText = [this](const QString& text) {
        m_context.columns.ssColsNameSetText(text);
        m_context.Refresh();
    };
    name.OnCanEdit = [this] { return m_context.modes.editing && !ReadOnly(); };
    grid.OnDrawRecord = [this](TDrawInfo& info) { CGFieldsDrawRecord(info); };
    grid.OnGetImageIndex = [this](QList<int>& images, QString& hint) {
        CGFieldsGetImageIndex(images, hint);
    };
    grid.OnNotify = [this](TGridNotification code) {
        if (code == gnSelectionChanged)
            Button(u"tbMulti")->setEnabled(!m_grid->Selection().IsEmpty());
        else if (code == gnModified)
            m_context.Changed();
    };
    grid.OnModifyQuery = [this](TModifyKind kind, bool& allow) {
        allow = kind != mkInsert && kind != mkDelete && m_context.modes.editing;
    };
}

void TColumnGrid::CGFieldsDrawRecord(TDrawInfo& info) const {
    const TColumnRecords& f = m_context.columns.Fields();
    if (Button(u"tbCheck")->isVisible() && HasColumnError(f.EnumErrorNotify.AsInteger()))
        info.color = m_grid->palette().color(QPalette::Button);
    if (f.BaseDiffer.AsBoolean()) {
        info.font.setBold(true);
        info.textColor = Qt::blue;
    }
    if (m_context.modes.derive) {
        const Ref<ITableInfoX> base = m_context.columns.BaseColumns();
        if (base) {
            if (base->IndexOf(f.Ref.AsString()) < 0) {
                info.font.setBold(true);
                info.textColor = Qt::darkGreen;
            } else if (f.Visibility.AsInteger() == ColumnVisibility::Unused) {
                info.font.setBold(true);
                info.textColor = Qt::gray;
            }
        }
    }
}

void TColumnGrid::CGFieldsGetImageIndex(QList<int>& images, QString& hint) const {
    const TColumnRecords& f = m_context.columns.Fields();
    const int flags = f.EnumErrorNotify.AsInteger();
    if (!flags)
        return;
    for (int bit = 0; bit < 15; ++bit)
        if (flags & (1 << bit))
            images << bit + 1;
    hint = RowHint(flags, f.ErrorText.AsString());
}

void TColumnGrid::SetBound(bool bound) {
    for (QStringView name :
         {u"tbNew", u"tbImport", u"tbAlgorithms", u"tbCheck", u"tbImportProtected", u"tbPaste",
          u"tbAutomatType", u"tbFilterGroup", u"tbFilterType", u"tbReferences",
          u"tbRefreshCaptions", u"tbFind", u"tbCopy"})
        Button(name)->setEnabled(bound);
    for (QStringView name : {u"tbMulti", u"tbShowFormula", u"tbUp", u"tbDown", u"tbDel"})
        Button(name)->setEnabled(false);
}

void TColumnGrid::SetEditable(bool editable) {
    for (QStringView name : {u"tbDel", u"tbUp", u"tbDown"})
        Button(name)->setEnabled(editable);
}

void TColumnGrid::UpdateButtons() {
    const TEnabledProperties& enabled = m_context.modes.enabled;
    const bool group = enabled.IsPropEnabled(prControlGroupColumnType);
    Button(u"tbFilterGroup")->setVisible(group);
    Button(u"tbFilterType")->setVisible(enabled.IsPropEnabled({prType, prAlgorithm}) && !group);
    Button(u"tbAutomatType")->setVisible(enabled.IsPropEnabled(prAutoHide));
    if (enabled.IsPropEnabled(prColTitle))
        Button(u"tbRefreshCaptions")->setVisible(true);
    // With database names the button offers both readings; else it rereads the captions.
    QAction* captions = Button(u"tbRefreshCaptions");
    captions->setMenu(enabled.IsPropEnabled(prDBFieldName) ? m_namesMenu : nullptr);
    if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(captions)))
        button->setPopupMode(captions->menu() ? QToolButton::InstantPopup
                                              : QToolButton::DelayedPopup);
    if (!enabled.IsPropEnabled({prColumnType, prChartColumnType, prControlColumnType}))
        Button(u"tbNew")->setVisible(false);
    if (enabled.IsPropEnabled(prMRField)) {
        for (QStringView name :
             {u"tbImport", u"tbAlgorithms", u"tbRefreshCaptions", u"tbReferences"})
            Button(name)->setVisible(false);
        Button(u"tbNew")->setVisible(true);
    }
    HideChangesOfReadOnly();
}

void TColumnGrid::SetReadOnly(bool readOnly) {
    for (QStringView name : {u"tbCopy", u"tbPaste", u"tbNew", u"tbDel", u"tbImport"})
        Button(name)->setVisible(!readOnly);
    m_readOnly = readOnly;
    if (readOnly) {
        HideChangesOfReadOnly();
    } else {
        for (QStringView name : {u"tbUp", u"tbDown", u"tbMulti"})
            Button(name)->setVisible(true);
        if (m_context.modes.enabled.IsPropEnabled(prColTitle))
            Button(u"tbRefreshCaptions")->setVisible(true);
    }
    TGridColumn& name = m_grid->Columns()[1];
    name.SetReadOnly(readOnly);
    name.SetOption(coEditing, !readOnly);
}

void TColumnGrid::HideChangesOfReadOnly() {
    // Nor do the columns move or change their captions here: a read-only list is rebuilt by its
    // host alone.
    if (m_readOnly) {
        for (QStringView name : {u"tbUp", u"tbDown", u"tbMulti", u"tbRefreshCaptions"})
            Button(name)->setVisible(false);
    }
}

bool TColumnGrid::ReadOnly() const {
    return !Button(u"tbNew")->isVisible();
}

void TColumnGrid::SetUseDerive(bool derive) {
    QAction* importProtected = Button(u"tbImportProtected");
    importProtected->setVisible(derive);
    // The button that takes columns from the base template stands second.
    QAction* algorithms = Button(u"tbAlgorithms");
    m_toolBar->removeAction(importProtected);
    m_toolBar->insertAction(derive ? algorithms : Button(u"tbNew"), importProtected);
}

void TColumnGrid::SetEnableHideCols(bool enable) {
    m_grid->Columns()[0].SetVisible(enable);
}

bool TColumnGrid::EnableHideCols() const {
    return m_grid->Columns()[0].Visible();
}

QList<TBookmark> TColumnGrid::SelectedRecords() const {
    QList<TBookmark> records = m_grid->Selection().Items();
    TStaticSet& set = m_context.columns.Set();
    if (records.isEmpty() && set.Active() && !set.IsEmpty())
        records << set.Bookmark();
    return records;
}

void TColumnGrid::NewColumn() {
    TColumnList& columns = m_context.columns;
    const bool loading = std::exchange(m_context.loading, true);
    bool added = false;
    {
        const auto restore = qScopeGuard([&] { m_context.loading = loading; });
        added = columns.NewColumn();
    }
    if (added)
        m_context.Changed();
    m_context.Refresh();
}

void TColumnGrid::DeleteSelected() {
    m_grid->Editor().Cancel();
    // The references tell which columns a deleted computed field leaves unneeded.
    if (m_commands.refreshReferences)
        m_commands.refreshReferences();
    TColumnList& columns = m_context.columns;
    const std::vector<int> ids = columns.IdsInOrder(SelectedRecords());
    m_grid->Selection().Clear();
    QAction* del = Button(u"tbDel");
    del->setEnabled(false);
    const auto enable = qScopeGuard([del] { del->setEnabled(true); });
    for (int id : ids) {
        QStringList references;
        if (!columns.DeleteColumn(id, &references))
            break;
        if (references.isEmpty() || !m_commands.autoHide)
            continue;
        QStringList hidden = references;
        m_commands.autoHide(true, &hidden);
        if (!hidden.isEmpty() && AskYesNo(u"Удалить необязятельные колонки из шаблона?"_s))
            for (const QString& name : hidden) {
                TStaticSet& set = columns.Set();
                if (set.Locate(u"Name"_s, name))
                    columns.DeleteColumn(columns.Fields().ID.AsInteger());
            }
    }
    m_context.Refresh();
}

void TColumnGrid::MoveSelected(bool up) {
    TColumnList& columns = m_context.columns;
    columns.MoveColumns(columns.IdsInOrder(SelectedRecords()), up);
    m_context.Refresh();
}

void TColumnGrid::pmFilterPopup() {
    m_filterMenu->clear();
    TColumnList& columns = m_context.columns;
    const TColumnRecords& f = columns.Fields();
    if (!columns.Active())
        return;
    QStringList offsets, totals;
    QList<int> classes;
    columns.Unfiltered([&] {
        columns.Set().ForEachRecord([&] {
            classes << ColumnClass(f);
            if (f.Group.AsInteger() != ColumnGroup::Sum || f.Group.IsNull())
                return;
            if (!f.Offset.IsNull())
                offsets << f.Offset.AsString();
            if (!f.CtrlTotal.IsNull())
                totals << f.CtrlTotal.AsString();
        });
    });
    const auto distinct = [](QStringList list) {
        list.sort();
        list.removeDuplicates();
        return list;
    };
    const auto add = [this](const QString& text, int kind, const Variant& value) {
        QAction* item = m_filterMenu->addAction(text);
        QObject::connect(item, &QAction::triggered, item, [this, kind, value] {
            Guard([&] {
                m_context.columns.SetFilter(kind, value);
                // A filter in force shows on both buttons.
                for (QStringView name : {u"tbFilterType", u"tbFilterGroup"}) {
                    Button(name)->setData(kind == FilterKind::All ? NoFilterImage : FilterImage);
                    Button(name)->setIcon(
                        Icon(kind == FilterKind::All ? u"view-filter" : u"dialog-filters"));
                }
                m_context.Refresh();
            });
        });
    };
    const auto separate = [this] {
        if (!m_filterMenu->isEmpty())
            m_filterMenu->addSeparator();
    };
    if (Button(u"tbFilterGroup")->isVisible()) {
        for (const QString& offset : distinct(offsets))
            add(u"Только колонки группы \"%1\""_s.arg(offset), FilterKind::SumGroup,
                offset.toInt());
        add(u"Только колонки без группы"_s, FilterKind::NoGroup, {});
        for (const QString& total : distinct(totals)) {
            const int item = total.toInt();
            const QString text =
                item >= 0 && item < CtrlTotalItems().size() ? CtrlTotalItems()[item] : total;
            add(u"Только колонки с типом суммы \"%1\""_s.arg(text), FilterKind::SumType, item);
        }
    }
    if (Button(u"tbFilterType")->isVisible()) {
        separate();
        std::sort(classes.begin(), classes.end());
        classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
        for (int kind : classes)
            add(u"Только колонки типа \"%1\""_s.arg(ColumnClassNames()[kind]), FilterKind::Class,
                kind);
    }
    const QStringList algorithms = columns.Algorithms();
    if (!algorithms.isEmpty()) {
        separate();
        for (const QString& algorithm : algorithms)
            add(u"Только колонки алгоритма \"%1\""_s.arg(algorithm), FilterKind::Algorithm,
                algorithm);
        add(u"Только колонки без алгоритма"_s, FilterKind::NoAlgorithm, {});
    }
    separate();
    add(u"Все колонки"_s, FilterKind::All, {});
}

void TColumnGrid::tbFindClick() {
    TModal<TFindDialog> dialog;
    dialog->edText->setText(m_findText);
    dialog->chkCase->setChecked(m_findCase);
    dialog->chkWhole->setChecked(m_findWhole);
    if (!dialog.Execute())
        return;
    m_findText = dialog->edText->text();
    m_findCase = dialog->chkCase->isChecked();
    m_findWhole = dialog->chkWhole->isChecked();
    FindDlgFind(m_findText, m_findCase, m_findWhole);
}

void TColumnGrid::FindDlgFind(const QString& text, bool matchCase, bool wholeWord) {
    TStaticSet& set = m_context.columns.Set();
    if (!set.Active() || set.IsEmpty())
        return;
    const TBookmark start = set.Bookmark();
    TMultiSearch search;
    search.SetTable(&set);
    const int options =
        (matchCase ? SearchOption::KeepCase : 0) | (wholeWord ? 0 : SearchOption::Contains);
    search.SetConditions(Variant::Array({Variant::Array({u"Name"_s, text, options})}));
    if (!search.Find(false))
        set.GotoBookmark(start);
    m_context.Refresh();
}

void TColumnGrid::RefreshCaptions(bool databaseNames) {
    TColumnList& columns = m_context.columns;
    const Ref<ITableInfoX> clm = columns.ClmTemplate();
    if (!clm || !columns.Active())
        return;
    columns.Set().CheckBrowseMode();
    m_context.BeforeReadClm();
    const TColumnRecords& f = columns.Fields();
    const bool dbNames = databaseNames && m_context.Enabled({prDBFieldName});
    int matched = 0;
    columns.Unfiltered([&] {
        for (columns.Set().First(); !columns.Set().Eof(); columns.Set().Next()) {
            if (f.ColumnType.AsInteger() != ColType::Field)
                continue;
            const Ref<IColumnInfoX> field = clm->FindField(f.FieldName.AsString());
            if (!field)
                continue;
            columns.Set().Edit();
            if (!databaseNames) {
                f.Caption.SetValue(field->Caption());
                columns.Set().Post();
                if (m_context.events.setProperty)
                    m_context.events.setProperty(prColTitle, field->Caption(),
                                                 columns.ColumnIndex());
            } else if (dbNames) {
                f.InterfaceFieldName.SetValue(
                    ProjectValue(field->InterfaceFieldName(), m_context.modes.project));
            }
            if (columns.Set().IsEditing())
                columns.Set().Post();
            ++matched;
            if (columns.Set().RecNo() >= columns.Set().RecordCount())
                break;
        }
    });
    if (matched)
        m_context.Changed();
    m_context.Refresh();
}

} // namespace tessara::columnedit
