#include "columnedit/ColumnPicker.h"
#include "columnedit/ToolFunctions.h"

#include "columnedit/model/ColumnRecords.h"
#include "platform/core/IniFile.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridColumns.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QDialog>
#include <QKeyEvent>
#include <QScreen>

namespace tessara::columnedit {

class TFrmColumn : public QDialog {
public:
    TFrmColumn() : QDialog(DialogOwner()) {
        setObjectName(u"FrmColumn"_s);
        setWindowTitle(u"Выберите колонку"_s);
        resize(640, 369);
        SSParams.AddField<TStringField>(u"name"_s, 255);
        SSParams.AddField<TStringField>(u"note"_s, 255);
        // The row of the column in the dialog's list, not its address.
        SSParams.AddField<TIntegerField>(u"object"_s);
        SSParams.AddField<TStringsField>(u"type"_s).SetItems(TypeItems());
        SSParams.AddField<TStringField>(u"Category"_s, 255);
        SSParams.AddField<TStringsField>(u"Class"_s).SetItems(m_classes);
        CoolMain->SetDataSet(&SSParams);
        CoolMain->SetReadOnly(true);
        CoolMain->SetOptions(goTitles | goIndicator | goColumnResize | goColumnMove | goLines |
                             goMultiSelect | goAutoFilter | goIncSearch | goStretchLast);
        CoolMain->Columns().Add(
            {.fieldName = u"name"_s, .caption = u"Имя колонки"_s, .width = 188, .sortable = true});
        CoolMain->Columns().Add(
            {.fieldName = u"Category"_s, .caption = u"Алгоритм"_s, .width = 76, .sortable = true});
        CoolMain->Columns().Add(
            {.fieldName = u"type"_s, .caption = u"Тип"_s, .width = 73, .sortable = true});
        CoolMain->Columns().Add(
            {.fieldName = u"Class"_s, .caption = u"Класс"_s, .width = 90, .sortable = true});
        CoolMain->Columns().Add(
            {.fieldName = u"note"_s, .caption = u"Примечание"_s, .width = 184, .sortable = true});
        CoolMain->OnSortByColumns = [this](const QString& fields) {
            SSParams.SetIndexFieldNames(fields);
        };
        CoolMain->OnKeyDown = [this](const QKeyEvent& key) {
            if (CoolMain->IsSearching())
                return false;
            if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
                accept();
                return true;
            }
            if (key.key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            return false;
        };
        Column{CoolMain, OkCancel{}}.AttachTo(this);
    }

    std::vector<Ref<IColumnInfoX>> Select(const Ref<ITableInfoX>& source) {
        m_columns = source ? source->Items() : std::vector<Ref<IColumnInfoX>>();
        SSParams.Close();
        SSParams.Open();
        TField& name = SSParams.FieldByName(u"name"_s);
        TField& note = SSParams.FieldByName(u"note"_s);
        TField& object = SSParams.FieldByName(u"object"_s);
        TField& type = SSParams.FieldByName(u"type"_s);
        TField& category = SSParams.FieldByName(u"Category"_s);
        TField& kind = SSParams.FieldByName(u"Class"_s);
        int row = 0;
        SSParams.LoadRecords([&] {
            if (row >= int(m_columns.size()))
                return false;
            const Ref<IColumnInfoX>& column = m_columns[row];
            name.SetValue(column->Name());
            note.SetValue(column->Note());
            category.SetValue(column->Category());
            object.SetValue(row);
            bool ok = false;
            const int classIndex = column->Properties()->Value(u"_Class"_s).ToString().toInt(&ok);
            if (ok)
                kind.SetValue(classIndex);
            const int columnKind = column->Kind();
            type.SetValue(columnKind >= 1 && columnKind <= 6 ? columnKind - 1 : 0);
            ++row;
            return true;
        });
        SSParams.SetIndexFieldNames(u"name"_s);
        SSParams.First();
        FitColumns();
        CoolMain->Selection().Clear();
        std::vector<Ref<IColumnInfoX>> chosen;
        if (exec() != QDialog::Accepted || SSParams.IsEmpty())
            return chosen;
        const QList<TBookmark> marked = CoolMain->Selection().Items();
        const auto columnOf = [&] { return m_columns.at(object.AsInteger()); };
        if (marked.isEmpty()) {
            chosen.push_back(columnOf());
        } else {
            for (TBookmark record : marked) {
                SSParams.GotoBookmark(record);
                chosen.push_back(columnOf());
            }
            CoolMain->Selection().Clear();
        }
        return chosen;
    }

    /// The algorithm, the kind and the class are at least as wide as their widest text, so that
    /// the list can be read without widening the columns by hand; the dialog grows to match.
    void FitColumns() {
        QStringList categories;
        for (const Ref<IColumnInfoX>& column : m_columns)
            categories << column->Category();
        const std::pair<int, const QStringList*> fitted[] = {
            {1, &categories}, {2, &TypeItems()}, {3, &m_classes}};
        int total = 0;
        for (const auto& [index, texts] : fitted) {
            TGridColumn& column = CoolMain->Columns()[index];
            int width = GridTextWidth(column.Caption(), *CoolMain) + 20;
            // The cells keep a margin of their own on either side.
            for (const QString& text : *texts)
                width = std::max(width, GridTextWidth(text, *CoolMain) + 12);
            column.SetWidth(std::max(column.Width(), std::min(width, 240)));
        }
        for (int index = 0; index < CoolMain->Columns().Count(); ++index)
            total += CoolMain->Columns()[index].Width();
        const int wanted = total + 60;
        const QScreen* shown = screen();
        const int room = shown ? shown->availableGeometry().width() * 9 / 10 : wanted;
        if (width() < wanted)
            resize(std::min(wanted, room), height());
    }

    void SetTypeFilter(const QString& type) {
        SSParams.SetFilter(type.isEmpty() ? QString() : u"Type='%1'"_s.arg(type));
        SSParams.SetFiltered(true);
    }

    TStaticSet SSParams;
    TCoolGrid* CoolMain = Make<TCoolGrid>(u"CoolMain");

private:
    std::vector<Ref<IColumnInfoX>> m_columns;
    const QStringList m_classes = LoadModuleIni(u"Creator.ini"_s).ReadSection(u"CLASSES");
};

TColumnPicker::TColumnPicker() = default;
TColumnPicker::~TColumnPicker() = default;

TFrmColumn& TColumnPicker::Form() {
    if (!m_dialog)
        m_dialog = std::make_unique<TFrmColumn>();
    return *m_dialog;
}

std::vector<Ref<IColumnInfoX>> TColumnPicker::SelectColumns(const Ref<ITableInfoX>& columns) {
    return Form().Select(columns);
}

void TColumnPicker::SetTypeFilter(const QString& type) {
    Form().SetTypeFilter(type);
}

bool TColumnPicker::IsVisible() const {
    return m_dialog && m_dialog->isVisible();
}

} // namespace tessara::columnedit
