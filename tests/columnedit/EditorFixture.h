#pragma once

#include "columnedit/TmpEditor.h"
#include "framework/AxControlEx.h"
#include "framework/model/EditEvents.h"
#include "platform/com/Activation.h"
#include "support/grid/GridDriver.h"

#include <QVBoxLayout>

namespace tessara::test {

/// A host window that creates the control by its class identifier and writes down its events.
class EditorTest : public WindowTest {
protected:
    EditorTest() {
        host = new TAxControl(&form, CLASS_ZorEditor);
        layout.addWidget(host);
        editor = As<IZorEditor>(host->GetOleObjectVariant().ToObject());
        control = dynamic_cast<columnedit::TTmpEditor*>(editor.Get());
        sink->OnInsertCol = [this](int col, bool& accept) {
            Log(u"insert %1"_s.arg(col));
            accept = accept && !refuseInsert;
        };
        sink->OnDeleteCol = [this](int col) { Log(u"delete %1"_s.arg(col)); };
        sink->OnMoveCol = [this](int col, int to) { Log(u"move %1 %2"_s.arg(col).arg(to)); };
        sink->OnHideColumn = [this](int col, bool hidden) {
            Log(u"hide %1 %2"_s.arg(col).arg(hidden));
        };
        sink->AfterChangeCol = [this](int col) { Log(u"after %1"_s.arg(col)); };
        sink->OnSetProperty = [this](TxProperty property, const Variant& value, int col) {
            Log(u"set %1 %2 %3"_s.arg(int(property)).arg(value.ToString()).arg(col));
            // A host may call back from inside an event; the column is the one it was told.
            if (property != prColWidth && editor->ColumnIndex() != col)
                ++toldWrong;
        };
        sink->OnModify = [this] { ++modified; };
        sink->OnChangeCol = [this](int col) { current = col; };
        connection = std::make_unique<TEventConnection>(editor, IZorEditorEvents::Iid, sink);
        form.resize(1000, 700);
    }
    ~EditorTest() override {
        EXPECT_EQ(toldWrong, 0);
        connection.reset();
    }

    void Log(const QString& line) { events << line; }
    QString TakeEvents() { return std::exchange(events, {}).join(u"; "_s); }

    /// A page with columns of the given names, standard fields "F_<name>".
    Ref<IZorTemplate> PageWith(const QStringList& names) {
        templates = CreateObject<IZorTemplates>(CLSID_Templates);
        const Ref<IZorTemplate> page = templates->Add();
        for (const QString& name : names) {
            const Ref<IColumnInfoX> column = page->TableInfo()->Add();
            column->SetName(name);
            column->SetFieldName(u"F_"_s + name);
            column->SetCaption(u"Заголовок "_s + name);
            column->SetKind(ColumnKind::Standard);
        }
        return page;
    }
    /// A data query "Продажи" with the computed column "Выручка", and a main column of kind
    /// "Колонка запроса" for each of `linked`.
    void AddSalesQuery(const Ref<IZorTemplate>& page, const QStringList& linked) {
        const Ref<ITableInfoX> query = page->Queries()->Add();
        query->SetName(u"Продажи"_s);
        query->SetFlags(QueryFlag::Data);
        const Ref<IColumnInfoX> listed = query->Add();
        listed->SetName(u"Выручка"_s);
        listed->SetFieldName(u"Calc1"_s);
        listed->SetKind(ColumnKind::Standard);
        listed->SetCalcKind(ColumnCalc::Standard);
        for (const QString& field : linked) {
            const Ref<IColumnInfoX> column = page->TableInfo()->Add();
            column->SetName(u"К_"_s + field);
            column->SetFieldName(field);
            column->SetKind(ColumnKind::Standard);
            column->SetCalcKind(ColumnCalc::Query);
        }
    }

    void Show() {
        Activate(form);
        Settle();
    }

    TCoolGrid& Grid() { return *control->Grid().Grid(); }
    TObjectInspector& Inspector() { return control->Inspector().Inspector(); }
    QStringList Names() { return ColumnTexts(Grid(), u"Name"); }
    void Press(const QString& button) { Trigger(control->Form(), button); }

    Ref<IZorTemplates> templates;
    QWidget form;
    QVBoxLayout layout{&form};
    TAxControl* host = nullptr;
    Ref<IZorEditor> editor;
    columnedit::TTmpEditor* control = nullptr;
    Ref<TEditEvents> sink = MakeRef<TEditEvents>();
    std::unique_ptr<TEventConnection> connection;
    QStringList events;
    int modified = 0;
    int toldWrong = 0;
    int current = -1;
    bool refuseInsert = false;
};

} // namespace tessara::test
