#include "EditorFixture.h"

#include "columnedit/QueriesTab.h"
#include "platform/ui/Widgets.h"

namespace tessara::test {
namespace {

class QueriesTabTest : public EditorTest {
protected:
    QueriesTabTest() {
        editor->InitProperties(enmXLC);
        editor->SetEnableCheckCols(true);
        page = PageWith({u"Цена"_s});
        editor->SetZorTemplate(page);
        Show();
    }
    columnedit::TQueriesTab& Tab() { return control->QueriesTab(); }
    QString Q(const QString& field) { return Tab().Queries().FieldByName(field).AsString(); }
    QString C(const QString& field) { return Tab().Columns().FieldByName(field).AsString(); }

    Ref<IZorTemplate> page;
};

TEST_F(QueriesTabTest, QueriesAndColumnsAreNamedAndWrittenBack) {
    EXPECT_FALSE(Tab().Button(u"tbNewQueryCol")->isEnabled());
    Tab().NewQuery();
    Tab().NewQuery();
    EXPECT_EQ(Tab().Queries().RecordCount(), 2);
    EXPECT_EQ(Q(u"Name"_s), u"Запрос_2");
    EXPECT_EQ(Q(u"Id"_s), u"2");
    EXPECT_TRUE(Tab().Button(u"tbNewQueryCol")->isEnabled());

    Tab().Queries().First();
    Tab().NewColumn();
    EXPECT_EQ(C(u"Name"_s), u"Запрос_1_Колонка_1");
    EXPECT_EQ(C(u"FieldName"_s), u"Calc1");
    Tab().NewColumn();
    EXPECT_EQ(C(u"FieldName"_s), u"Calc2");
    // What follows the edit leaves the new column current.
    Settle();
    EXPECT_EQ(C(u"FieldName"_s), u"Calc2");
    // Scrolling the queries sets the counter back, but a new column still gets a free name.
    Tab().Queries().Last();
    Tab().Queries().First();
    Tab().NewColumn();
    EXPECT_EQ(C(u"FieldName"_s), u"Calc3");
    EXPECT_THROW(Tab().SetComputedFieldName(u"calc1"_s), Exception);
    EXPECT_THROW(Tab().SetComputedFieldName(u" "_s), Exception);

    // A data query with one column of its own.
    Tab().Queries().Last();
    Tab().Queries().Edit();
    Tab().Queries().FieldByName(u"Type"_s).SetValue(1);
    Tab().Queries().Post();
    Tab().NewColumn();
    EXPECT_EQ(Tab().Columns().RecordCount(), 1);
    Tab().SetColumnType(3);
    Tab().SetColumnType(4);
    EXPECT_FALSE(C(u"FieldName"_s).isEmpty());
    const QString automatic = C(u"FieldName"_s);

    editor->ApplyUpdates();
    const Ref<ITableListX> queries = page->Queries();
    ASSERT_EQ(queries->Count(), 2);
    EXPECT_EQ(queries->Item(0)->Count(), 3);
    EXPECT_EQ(queries->Item(0)->Flags(), 0);
    EXPECT_EQ(queries->Item(1)->Flags(), QueryFlag::Data);
    EXPECT_EQ(queries->Item(1)->Item(0)->FieldName(), automatic);

    // Reopened, all of it is there.
    editor->SetZorTemplate(page);
    EXPECT_EQ(Tab().Queries().RecordCount(), 2);
    Tab().Queries().First();
    EXPECT_EQ(Tab().Columns().RecordCount(), 3);
    EXPECT_EQ(C(u"Name"_s), u"Запрос_1_Колонка_1");
}

TEST_F(QueriesTabTest, ATakenNameIsChangedAndAFaultyScriptFailsTheCheck) {
    Tab().NewQuery();
    Tab().NewColumn();
    Tab().Columns().Append();
    Tab().Columns().FieldByName(u"Name"_s).SetValue(u"Запрос_1_Колонка_1"_s);
    Tab().Columns().FieldByName(u"Script"_s).SetValue(u"начало\r\n  Результат := Нет1\r\nконец."_s);
    Tab().Columns().Post();
    EXPECT_EQ(C(u"Name"_s), u"Запрос_1_Колонка_1_Изменено");

    EXPECT_EQ(editor->CheckColumns() & erncQueries, erncQueries);
    ASSERT_TRUE(Tab().Columns().Locate(u"Name"_s, u"Запрос_1_Колонка_1_Изменено"_s));
    EXPECT_EQ(Tab().Columns().FieldByName(u"EnumErrorNotify"_s).AsInteger() & ernxUlxCompile,
              ernxUlxCompile);
    EXPECT_TRUE(editor->CheckColumnsText().contains(
        u"<b>Запрос_1.Запрос_1_Колонка_1_Изменено</b>: Ошибка компиляции скрипта"));
}

TEST_F(QueriesTabTest, ColumnsTravelThroughTheClipboardAndOtherTextIsRefused) {
    Tab().NewQuery();
    Tab().NewColumn();
    SetClipboardText(u"просто текст"_s);
    dialogs.ExpectMessage(u"В буфере нет данных для вставки."_s);
    Tab().PasteColumns();
    EXPECT_EQ(Tab().Columns().RecordCount(), 1);

    Tab().Page()->findChild<TCoolGrid*>(u"cgQueriesCols"_s)->Selection().SetCurrent(true);
    dialogs.ExpectMessage(u"Запрос_1_Колонка_1"_s);
    Tab().CopyColumns();
    Tab().NewQuery();
    dialogs.Answer(Button::Yes, u"Вставить колонки"_s);
    Tab().PasteColumns();
    EXPECT_EQ(Tab().Columns().RecordCount(), 1);
    EXPECT_EQ(C(u"FieldName"_s), u"Calc1");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(QueriesTabTest, TheColumnInspectorFollowsTheColumnKind) {
    TObjectInspector& inspector = Tab().Inspector().Inspector();
    Find<QTabWidget>(control->Form(), u"pcMain").setCurrentWidget(Tab().Page());
    EXPECT_FALSE(inspector.isEnabled());
    Tab().NewQuery();
    Tab().NewColumn();
    EXPECT_TRUE(inspector.isEnabled());
    // A computed field: its name and size are typed, it has a moment of calculation and no
    // algorithm.
    EXPECT_EQ(Row(inspector, u"ColumnType").Text(), u"Вычислимое поле");
    EXPECT_TRUE(Row(inspector, u"FieldName").AcceptsTyping());
    EXPECT_TRUE(HasRow(inspector, u"Calc"));
    EXPECT_FALSE(HasRow(inspector, u"Category"));
    Row(inspector, u"Size").Enter(u"12");
    Row(inspector, u"FieldName").Enter(u"Итого");
    EXPECT_EQ(C(u"FieldName"_s), u"Итого");
    Row(inspector, u"Calc").Pick(u"До группировки"_s);
    Row(inspector, u"ValueType").Pick(u"Дробное"_s);
    // A parameters query offers the groupings from "Суммировать" to "Максимум".
    EXPECT_EQ(Row(inspector, u"Group").Items(),
              (QStringList{u"Суммировать"_s, u"Последнее"_s, u"Минимум"_s, u"Максимум"_s}));
    Row(inspector, u"Group").Pick(u"Максимум"_s);

    editor->ApplyUpdates();
    const Ref<IColumnInfoX> written = page->Queries()->Item(0)->Item(0);
    EXPECT_EQ(written->FieldName(), u"Итого");
    EXPECT_EQ(written->ValueSize(), 12);
    EXPECT_EQ(written->ValueType(), 2);
    EXPECT_EQ(written->Group(), ColumnGroup::Max);
    EXPECT_EQ(written->CalcKind(), ColumnCalc::BeforeGroup);

    // A field takes its name from the picker and keeps its size and type.
    Row(inspector, u"ColumnType").Pick(u"Поле"_s);
    EXPECT_EQ(C(u"ColumnType"_s), u"3");
    EXPECT_FALSE(Row(inspector, u"FieldName").AcceptsTyping());
    EXPECT_FALSE(Row(inspector, u"Size").AcceptsTyping());
    EXPECT_FALSE(HasRow(inspector, u"Calc"));
    EXPECT_TRUE(HasRow(inspector, u"Category"));
    control->Context().pickColumns = [this](const Ref<ITableInfoX>&) {
        return std::vector<Ref<IColumnInfoX>>{page->TableInfo()->Item(0)};
    };
    Row(inspector, u"FieldName").ClickEllipsis();
    EXPECT_EQ(C(u"FieldName"_s), u"F_Цена");

    // The script edited is the current column's, with two in the query.
    Tab().NewColumn();
    QString title;
    dialogs.Handle([&title](QWidget& dialog) {
        title = dialog.windowTitle();
        dialog.close();
    });
    Row(inspector, u"ColScript").ClickEllipsis();
    EXPECT_TRUE(title.contains(C(u"Name"_s))) << title.toStdString();
    EXPECT_TRUE(title.contains(u"Колонка_2"_s)) << title.toStdString();

    // Without editing the user changes nothing here.
    editor->SetEnabledEditing(false);
    EXPECT_FALSE(inspector.isEnabled());
    EXPECT_FALSE(Tab().Button(u"tbNewQueryCol")->isEnabled());
    editor->SetEnabledEditing(true);
    EXPECT_TRUE(inspector.isEnabled());
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(EditorTest, ADataQueryRenamesAColumnNamedAsASourceField) {
    editor->InitProperties(enmXLC);
    const Ref<ITableInfoX> clm = CreateObject<ITableInfoX>(CLSID_TableInfo);
    const Ref<IColumnInfoX> field = clm->Add();
    field->SetName(u"Выручка"_s);
    field->SetFieldName(u"Выручка"_s);
    const Ref<IZorTemplate> page = PageWith({u"Цена"_s});
    AddSalesQuery(page, {});
    page->Queries()->Item(0)->SetFlags(0);
    editor->SetClmTemplate(clm);
    editor->SetZorTemplate(page);
    Show();
    columnedit::TQueriesTab& tab = control->QueriesTab();
    Find<QTabWidget>(control->Form(), u"pcMain").setCurrentWidget(tab.Page());
    auto& queries = Find<TCoolGrid>(control->Form(), u"cgQueries");
    Cell(queries, 0, u"Type").Pick(u"Данные"_s);
    EXPECT_EQ(tab.Queries().FieldByName(u"Type"_s).AsInteger(), 1);
    EXPECT_EQ(tab.Columns().FieldByName(u"Name"_s).AsString(), u"Выручка_Изменено");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(EditorTest, AQueryDiffersFromTheBaseByItsOwnColumnsOnly) {
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> base = PageWith({u"Цена"_s});
    for (const QString& name : {u"Продажи"_s, u"Остатки"_s}) {
        const Ref<ITableInfoX> query = base->Queries()->Add();
        query->SetName(name);
        const Ref<IColumnInfoX> column = query->Add();
        column->SetName(name + u"_Сумма"_s);
        column->SetFieldName(u"Calc1"_s);
        column->SetCaption(u"Сумма"_s);
        column->SetKind(ColumnKind::Standard);
        column->SetCalcKind(ColumnCalc::Standard);
    }
    const Ref<IZorTemplate> page = templates->Add();
    page->TableInfo()->Assign(base->TableInfo());
    page->Queries()->Assign(base->Queries());
    for (const Ref<ITableInfoX>& query : page->Queries()->Items())
        for (const Ref<IColumnInfoX>& column : query->Items())
            column->SetReference(column->Name());
    editor->SetUseDerive(true);
    editor->SetBaseTemplate(base);
    editor->SetZorTemplate(page);
    Show();
    columnedit::TQueriesTab& tab = control->QueriesTab();
    TStaticSet& queries = tab.Queries();
    TStaticSet& columns = tab.Columns();
    QAction* restore = tab.Button(u"gtbSetQueryColumnToInherited");

    // An unchanged column does not differ, although its name and field name are never compared.
    queries.Last();
    EXPECT_FALSE(tab.CompareWithBase());
    EXPECT_FALSE(restore->isVisible());

    columns.Edit();
    columns.FieldByName(u"Caption"_s).SetValue(u"Остаток на конец"_s);
    columns.Post();
    EXPECT_TRUE(columns.FieldByName(u"BaseDiffer"_s).AsBoolean());
    EXPECT_TRUE(queries.FieldByName(u"BaseDiffer"_s).AsBoolean());
    EXPECT_TRUE(restore->isVisible());
    // The inspector shows in bold blue the rows that differ, and only those.
    TObjectInspector& inspector = tab.Inspector().Inspector();
    Find<QTabWidget>(control->Form(), u"pcMain").setCurrentWidget(tab.Page());
    const auto marked = [&] {
        QStringList tabs;
        for (TProperty* row : inspector.Properties())
            if (row->Bold() && row->NameColor() == QColor(Qt::blue))
                tabs << row->Tab();
        return tabs;
    };
    EXPECT_TRUE(marked().isEmpty());
    Row(inspector, u"ValueType").Pick(u"Дата"_s);
    EXPECT_EQ(marked(), QStringList{u"ValueType"_s});

    // The other query's column is as in the base, so that query does not differ.
    queries.First();
    EXPECT_FALSE(tab.CompareWithBase());
    EXPECT_FALSE(queries.FieldByName(u"BaseDiffer"_s).AsBoolean());

    queries.Last();
    tab.CompareWithBase();
    restore->trigger();
    EXPECT_EQ(columns.FieldByName(u"Caption"_s).AsString(), u"Сумма");
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_FALSE(columns.FieldByName(u"BaseDiffer"_s).AsBoolean());
    EXPECT_FALSE(queries.FieldByName(u"BaseDiffer"_s).AsBoolean());
    EXPECT_FALSE(restore->isVisible());
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(EditorTest, QueryColumnsOfTheMainSetFollowTheDataQueries) {
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> page = PageWith({u"Цена"_s});
    AddSalesQuery(page, {u"выручка"_s, u"Пропавшая"_s});
    editor->SetZorTemplate(page);
    Show();
    columnedit::TColumnList& columns = control->Context().columns;
    auto fieldOf = [&](int id) {
        columns.GotoID(id);
        return std::pair{columns.Fields().FieldName.AsString(),
                         columns.Fields().Category.AsString()};
    };
    // A known field name takes its query as algorithm; an unknown one is emptied.
    EXPECT_EQ(fieldOf(2), std::pair(u"выручка"_s, u"Продажи"_s));
    EXPECT_EQ(fieldOf(3).first, u"");

    // Renaming the query column renames the field that the main column takes.
    columnedit::TQueriesTab& tab = control->QueriesTab();
    tab.Queries().First();
    auto* grid = tab.Page()->findChild<TCoolGrid*>(u"cgQueriesCols"_s);
    ASSERT_TRUE(grid);
    grid->Columns()[0].OnSetText(u"Доход"_s);
    EXPECT_EQ(fieldOf(2).first, u"Доход");

    // A change that passed the rename is caught on coming back to the columns.
    tab.Columns().Edit();
    tab.Columns().FieldByName(u"Name"_s).SetValue(u"Иное"_s);
    tab.Columns().Post();
    QTabWidget& tabs = Find<QTabWidget>(control->Form(), u"pcMain");
    tabs.setCurrentWidget(tab.Page());
    EXPECT_EQ(fieldOf(2).first, u"Доход");
    tabs.setCurrentIndex(0);
    EXPECT_EQ(fieldOf(2).first, u"");

    // The field picker of such a column offers the query columns, linked anew first.
    QStringList offered;
    control->Context().pickColumns = [&](const Ref<ITableInfoX>& source) {
        std::vector<Ref<IColumnInfoX>> chosen;
        for (const Ref<IColumnInfoX>& column : source->Items())
            offered << column->Name();
        chosen.push_back(source->Find(u"Иное"_s));
        return chosen;
    };
    columns.GotoID(3);
    Inspector().PropByTab(u"FieldName"_s).OnEditButtonClick();
    EXPECT_EQ(offered, QStringList{u"Иное"_s});
    EXPECT_EQ(fieldOf(3), std::pair(u"Иное"_s, u"Продажи"_s));
    EXPECT_EQ(columns.Fields().ColumnType.AsInteger(), columnedit::ColType::Query);
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
} // namespace tessara::test
