#include "columnedit/ColumnClipboard.h"

#include "columnedit/ColumnGrid.h"
#include "columnedit/model/ColumnRefs.h"
#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "platform/core/Xml.h"
#include "platform/data/RecordPeek.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

namespace tessara::columnedit {
namespace {

const QString FragmentName = u"ZorEditColCopy"_s;

Ref<ITableInfoX> NewTable() {
    return CreateObject<ITableInfoX>(
        CLSID_TableInfo,
        u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s);
}

QString NameLines(const Ref<ITableInfoX>& table) {
    QStringList names;
    for (const Ref<IColumnInfoX>& column : table->Items())
        names << column->Name();
    return names.join(u"\r\n"_s);
}

} // namespace

TColumnClipboard::TColumnClipboard(TEditorContext& context, TColumnGrid& grid)
    : m_context(context), m_grid(grid) {}

void TColumnClipboard::tbCopyClick() {
    TColumnList& columns = m_context.columns;
    const Ref<ITableInfoX> table = NewTable();
    TXmlDocument document(FragmentName);
    columns.Set().CheckBrowseMode();
    const QList<TBookmark> selected = m_grid.SelectedRecords();
    columns.Unfiltered([&] {
        for (int id : columns.IdsInOrder(selected)) {
            if (columns.GotoID(id))
                columns.WriteColumnTo(table);
        }
    });
    const XmlElement root = document.Root();
    table->SaveToXML(root);
    SetClipboardText(root.Markup());
    if (table->Count() > 0)
        ShowNotice(u"Скопированы колонки: %1%2"_s.arg(u"\n\r"_s, NameLines(table)));
    else
        ShowNotice(u"Не выделено ни одной колонки для копирования."_s);
}

Ref<ITableInfoX> TColumnClipboard::ClipboardColumns() {
    const Ref<ITableInfoX> table = NewTable();
    try {
        const TXmlDocument document = TXmlDocument::FromText(ClipboardText());
        const XmlElement root = document.Root();
        if (root && root.Name() == FragmentName)
            table->LoadFromXML(root);
    } catch (const std::exception&) {
        // anything else on the clipboard is no columns
    }
    return table;
}

bool TColumnClipboard::Insert(const Ref<IColumnInfoX>& column, int position, bool perProject) {
    TColumnList& columns = m_context.columns;
    if (m_context.events.insertCol && !m_context.events.insertCol(position))
        return false;
    columns.AddColumn(column, perProject);
    columns.PlaceAt(position);
    return true;
}

void TColumnClipboard::tbPasteClick() {
    const Ref<ITableInfoX> table = ClipboardColumns();
    if (table->Count() == 0) {
        ShowNotice(u"В буфере нет данных для вставки."_s);
        return;
    }
    QString names;
    for (const Ref<IColumnInfoX>& column : table->Items())
        names += column->Name() + u"\r\n"_s;
    if (!AskYesNo(u"Вставить колонки: %1%2          ?"_s.arg(u"\n\r"_s, names)))
        return;
    TColumnList& columns = m_context.columns;
    for (const Ref<IColumnInfoX>& column : table->Items()) {
        columns.Set().CheckBrowseMode();
        const int position = columns.Set().IsEmpty() ? 0 : columns.ColumnIndex() + 1;
        if (!Insert(column, position, false))
            continue;
        m_context.SetProperty(prColWidth, column->Width());
        columns.Resort();
        columns.GotoID(position);
        m_context.Refresh();
        // Pasted columns are new to the checks as well.
        m_context.Changed();
    }
}

Ref<ITableInfoX> TColumnClipboard::GetAvailableColumns() const {
    const Ref<ITableInfoX> available = NewTable();
    TColumnList& columns = m_context.columns;
    columns.WriteColumns();
    for (const Ref<IColumnInfoX>& column : columns.Table()->Items())
        if (column->Visibility() == ColumnVisibility::Unused)
            available->Add()->Assign(column);
    return available;
}

void TColumnClipboard::tbImportClick(bool fromBase) {
    TColumnList& columns = m_context.columns;
    columns.WriteColumns();
    Ref<ITableInfoX> source;
    if (fromBase) {
        source = GetAvailableColumns();
    } else {
        m_context.BeforeReadClm();
        source = m_context.SourceFields(m_context.disabledFields);
        if (!source)
            return;
    }
    // Columns that lead to one that the base templates keep to themselves are not offered.
    if (fromBase && m_context.baseTemplate)
        for (int index = source->Count() - 1; index >= 0; --index)
            if (IZorTemplate::IsPrivateInBase(source->Item(index), m_context.baseTemplate()))
                source->Delete(index);
    const std::vector<Ref<IColumnInfoX>> chosen =
        m_context.pickColumns ? m_context.pickColumns(source) : std::vector<Ref<IColumnInfoX>>();
    bool accepted = false;
    const TColumnRecords& f = columns.Fields();
    int position = columns.Set().IsEmpty() ? 0 : columns.ColumnIndex() + 1;
    std::vector<std::pair<Ref<IColumnInfoX>, bool>> referenced;
    columns.Unfiltered([&] {
        for (const Ref<IColumnInfoX>& column : chosen) {
            if (fromBase) {
                if (!columns.Set().Locate(u"Name"_s, column->Name(), loCaseInsensitive))
                    continue;
                const Ref<ITableInfoX> base = columns.BaseColumns();
                const Ref<IColumnInfoX> inherited =
                    m_context.modes.derive && base ? base->Find(f.Ref.AsString()) : nullptr;
                columns.Set().Edit();
                if (inherited)
                    f.Required.SetValue(inherited->Required());
                else
                    f.Required.SetValue(f.Required.AsInteger() & ~ColumnRequired::Hidden);
                f.Visibility.SetValue(ColumnVisibility::Used);
                columns.Set().Post();
                if (m_context.events.hideColumn)
                    m_context.events.hideColumn(columns.ColumnIndex(), false);
                accepted = true;
                continue;
            }
            const bool computed = column->CalcKind() != ColumnCalc::Field;
            if (computed)
                column->Properties()->SetValue(u"_ComplexCalcField"_s, true);
            if (!Insert(column, position, true))
                continue;
            ++position;
            columns.Resort();
            accepted = true;
            if (computed)
                referenced.emplace_back(column, true);
        }
    });
    for (const auto& [column, computed] : referenced)
        ImportReferencedColumns(column, source);
    if (accepted)
        m_context.Changed();
    m_context.Refresh();
}

void TColumnClipboard::ImportReferencedColumns(const Ref<IColumnInfoX>& column,
                                               const Ref<ITableInfoX>& source) {
    TColumnList& columns = m_context.columns;
    columns.WriteColumns();
    const QStringList names = CollectColumnRefs(source, column->Script());
    for (const QString& name : names) {
        const Ref<IColumnInfoX> field = source->Find(name);
        if (!field)
            continue;
        const bool computed = field->CalcKind() != ColumnCalc::Field;
        if (computed)
            field->Properties()->SetValue(u"_ComplexCalcField"_s, true);
        columns.WriteColumns();
        if (columns.Table()->IndexOfField(field->FieldName()) >= 0)
            continue;
        field->SetRequired(ColumnRequired::Automatic | ColumnRequired::AlwaysOutput |
                           ColumnRequired::Hidden);
        bool added = false;
        columns.Unfiltered([&] {
            const int position = columns.Count();
            added = Insert(field, position, true);
            columns.Resort();
        });
        if (added && computed)
            ImportReferencedColumns(field, source);
    }
}

} // namespace tessara::columnedit
