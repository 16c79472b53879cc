#include "EditorFixture.h"

#include "columnedit/ColumnClipboard.h"
#include "columnedit/TableDialogs.h"
#include "columnedit/model/AuditInfo.h"
#include "platform/core/Xml.h"
#include "platform/ui/Widgets.h"

#include <QDialog>

namespace tessara::test {
namespace {

/// A clm file: fields of the given names, one of them computed with a script.
QString WriteClm(const QString& file, const QStringList& fields, const QString& computed = {},
                 const QString& script = {}, const QStringList& links = {}) {
    const Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo);
    for (const QString& name : fields) {
        const Ref<IColumnInfoX> column = table->Add();
        column->SetName(name);
        column->SetFieldName(name);
        column->SetCaption(u"Поле "_s + name);
        column->SetKind(ColumnKind::Standard);
    }
    if (!computed.isEmpty()) {
        const Ref<IColumnInfoX> column = table->Add();
        column->SetName(computed);
        column->SetFieldName(computed);
        column->SetKind(ColumnKind::Standard);
        column->SetCalcKind(ColumnCalc::Standard);
        column->SetScript(script);
    }
    TXmlDocument document(u"Template");
    table->SaveToXML(document.Root().Append(u"Fields"));
    const XmlElement linked = document.Root().Append(u"LinkedFiles");
    for (const QString& link : links)
        linked.Append(u"File").SetAttribute(u"FileName", link);
    return WriteTempFile(file, document.ToBytes());
}

/// A page of the same collection whose every column takes its namesake in `base`.
Ref<IZorTemplate> DerivedFrom(IZorTemplates& templates, const Ref<IZorTemplate>& base) {
    const Ref<IZorTemplate> page = templates.Add();
    page->TableInfo()->Assign(base->TableInfo());
    for (const Ref<IColumnInfoX>& column : page->TableInfo()->Items())
        column->SetReference(column->Name());
    return page;
}

/// Chooses the named rows of the column picker and presses OK.
std::function<void(QWidget&)> ChooseColumns(const QStringList& names) {
    return [names](QWidget& dialog) {
        TCoolGrid& grid = Find<TCoolGrid>(dialog, u"CoolMain");
        const QStringList shown = ColumnTexts(grid, u"name");
        QList<int> rows;
        for (const QString& name : names)
            rows << int(shown.indexOf(name));
        SelectRows(grid, rows);
        Trigger(dialog, u"btOk");
    };
}

TEST_F(EditorTest, ImportingAComputedFieldBringsItsFieldsHidden) {
    WriteClm(u"clm/other.clm"_s, {u"Налог"_s});
    const QString main = WriteClm(u"clm/main.clm"_s, {u"Сумма"_s}, u"Итого"_s,
                                  u"начало Результат := Сумма + Налог конец."_s, {u"other.clm"_s});
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"Код"_s}));
    EXPECT_EQ(editor->LoadClmTemplate(main, {}, true, false, false), main);
    EXPECT_EQ(editor->ClmTemplate()->Count(), 3);
    Show();
    dialogs.Handle(ChooseColumns({u"Итого"_s}));
    Press(u"tbImport"_s);
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Names(), (QStringList{u"Код"_s, u"Итого"_s, u"Сумма"_s, u"Налог"_s}));
    const Ref<ITableInfoX> table = editor->Template();
    for (const QString& name : {u"Сумма"_s, u"Налог"_s})
        EXPECT_TRUE(table->Find(name)->Hidden()) << name.toStdString();
    EXPECT_FALSE(table->Find(u"Итого"_s)->Hidden());
    EXPECT_TRUE(control->ColumnsChanged());
    // Taken as it stands, the computed field does not differ from its source.
    columnedit::TColumnList& columns = control->Context().columns;
    ASSERT_TRUE(columns.Set().Locate(u"Name"_s, u"Итого"_s));
    EXPECT_FALSE(columns.Fields().BaseDiffer.AsBoolean());
}

TEST_F(EditorTest, PastedColumnsWithTakenNamesAreRenamed) {
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"Сумма"_s, u"Код"_s}));
    Show();
    SelectRows(Grid(), {0, 1});
    dialogs.ExpectMessage(u"Скопированы колонки"_s);
    Press(u"tbCopy"_s);
    EXPECT_THAT(ClipboardText().toStdString(), testing::StartsWith("<ZorEditColCopy"));

    // A second editor, as another page or another program would have.
    EditorTest* self = this;
    (void)self;
    const Ref<IZorEditor> second = CreateObject<IZorEditor>(CLASS_ZorEditor);
    second->InitProperties(enmXLC);
    const Ref<IZorTemplate> page = PageWith({u"Код"_s});
    second->SetZorTemplate(page);
    auto* other = dynamic_cast<columnedit::TTmpEditor*>(second.Get());
    other->Form().show();
    dialogs.Answer(Button::Yes, u"Вставить колонки"_s);
    Trigger(other->Form(), u"tbPaste");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ColumnTexts(*other->Grid().Grid(), u"Name"),
              (QStringList{u"Код"_s, u"Сумма"_s, u"Код_Изменено"_s}));
    EXPECT_TRUE(other->ColumnsChanged());
    EXPECT_EQ(second->Template()->Item(2)->FieldName(), u"F_Код");

    SetClipboardText(u"<другое/>"_s);
    dialogs.ExpectMessage(u"В буфере нет данных для вставки."_s);
    Trigger(other->Form(), u"tbPaste");
    EXPECT_EQ(second->ColumnsCount(), 3);
}

// As deleting and moving do, copying takes the current column when no row is selected.
TEST_F(EditorTest, CopyTakesTheCurrentColumnWithoutASelection) {
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"Сумма"_s, u"Код"_s}));
    Show();
    Cell(Grid(), 1, u"Name").Select();
    dialogs.ExpectMessage(u"Скопированы колонки"_s);
    Press(u"tbCopy"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(ClipboardText().contains(u"Код"_s));
    EXPECT_FALSE(ClipboardText().contains(u"Сумма"_s));
}

TEST_F(EditorTest, DerivedCaptionTurnsBlueAndIsRestored) {
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> base = PageWith({u"Сумма"_s, u"Код"_s});
    const Ref<IZorTemplate> page = DerivedFrom(*templates, base);
    editor->SetUseDerive(true);
    editor->SetBaseTemplate(base);
    editor->SetZorTemplate(page);
    Show();
    const TProperty& caption = Inspector().PropByTab(u"ColTitle"_s);
    EXPECT_FALSE(caption.Bold());
    Row(Inspector(), u"ColTitle").Enter(u"Новый заголовок");
    EXPECT_TRUE(caption.Bold());
    EXPECT_EQ(caption.NameColor(), QColor(Qt::blue));
    EXPECT_EQ(Row(Inspector(), u"ColTitle").Look().textColor, QColor(Qt::blue));
    EXPECT_TRUE(Cell(Grid(), 0, u"Name").Look().font.bold());
    QWidget& restore = Find<QWidget>(control->Form(), u"gtbSetColumnToInherited");
    ASSERT_TRUE(restore.isVisible());
    Trigger(control->Form(), u"gtbSetColumnToInherited");
    EXPECT_EQ(Row(Inspector(), u"ColTitle").Text(), u"Заголовок Сумма");
    EXPECT_FALSE(caption.Bold());
    EXPECT_FALSE(restore.isVisible());

    // Deleting an inherited column hides it.
    Press(u"tbDel"_s);
    EXPECT_EQ(Names(), QStringList{u"Код"_s});
    EXPECT_THAT(TakeEvents().toStdString(), testing::HasSubstr("hide 0 1"));
    EXPECT_EQ(editor->ColumnsCount(), 2);
}

TEST_F(EditorTest, ADerivedPageShowsWhatDiffersAsSoonAsItIsOpened) {
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> base = PageWith({u"Сумма"_s, u"Код"_s, u"Дата"_s});
    const Ref<IZorTemplate> page = DerivedFrom(*templates, base);
    page->TableInfo()->Item(2)->SetCaption(u"Дата документа"_s);
    editor->SetUseDerive(true);
    editor->SetBaseTemplate(base);
    editor->SetZorTemplate(page);
    Show();
    EXPECT_FALSE(Cell(Grid(), 0, u"Name").Look().font.bold());
    EXPECT_FALSE(Cell(Grid(), 1, u"Name").Look().font.bold());
    EXPECT_TRUE(Cell(Grid(), 2, u"Name").Look().font.bold());
    EXPECT_EQ(Cell(Grid(), 2, u"Name").Look().textColor, QColor(Qt::blue));
}

TEST_F(EditorTest, HistoryShowsTheUserAfterSavingAndReopening) {
    const Ref<IZorTemplate> page = PageWith({u"Сумма"_s});
    editor->SetZorTemplate(page);
    editor->LoadAuditInfo();
    editor->SaveAuditInfo();
    const QString path = TempPath(u"audit.xlm"_s);
    templates->SaveToFile(path);
    const Ref<IZorTemplates> reopened = CreateObject<IZorTemplates>(CLSID_Templates);
    reopened->LoadFromFile(path);
    editor->SetZorTemplate(reopened->Item(0));
    editor->LoadAuditInfo();
    TCoolGrid& audit = Find<TCoolGrid>(control->Form(), u"cgAudit");
    const QStringList users = ColumnTexts(audit, u"Author");
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0], columnedit::TAuditor::Current().user);
    EXPECT_FALSE(ColumnTexts(audit, u"UpdateDate")[0].isEmpty());

    // An administrator leaves no entry; a date in another form reads as empty.
    reopened->Item(0)->Properties()->SetValue(u"AuditInformation"_s,
                                              u"\"x;y;12/31/2026 1:00 PM\""_s);
    editor->SetIsAdmin(true);
    editor->LoadAuditInfo();
    EXPECT_EQ(ColumnTexts(audit, u"Author"), QStringList{u"x"_s});
    EXPECT_TRUE(ColumnTexts(audit, u"UpdateDate")[0].isEmpty());
    EXPECT_EQ(reopened->Item(0)->Properties()->Value(u"AuditInformation"_s).ToString(),
              u"\"x;y;12/31/2026 1:00 PM\"");
}

TEST_F(EditorTest, WidthOfTwoColumnsAtOnce) {
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(PageWith({u"A"_s, u"B"_s, u"C"_s}));
    Show();
    SelectRows(Grid(), {0, 2});
    TakeEvents();
    const int before = modified;
    dialogs.Handle([](QWidget& dialog) {
        TObjectInspector& rows = Find<TObjectInspector>(dialog, u"ioMultiProperty");
        Row(rows, u"ColWidth").Enter(u"120");
        // the value is written in the text colour, never in the grey of the buttons
        const QColor text = Row(rows, u"ColWidth").Look().textColor;
        EXPECT_TRUE(!text.isValid() || text == dialog.palette().color(QPalette::Text));
        static_cast<QDialog&>(dialog).reject();
    });
    Press(u"tbMulti"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(TakeEvents(), u"set 52 120 0; set 52 120 2");
    EXPECT_EQ(modified, before + 1);
    EXPECT_TRUE(control->ColumnsChanged());
    const Ref<ITableInfoX> table = editor->Template();
    EXPECT_EQ(table->Item(0)->Width(), 120);
    EXPECT_EQ(table->Item(1)->Width(), 0);
    EXPECT_EQ(table->Item(2)->Width(), 120);
}

// The host takes prStyle as the number format of the column's cells, so the style's own format
// goes with it, and the automatic size has a property of its own. Inherited columns that
// derivation locks are left as they are.
TEST_F(EditorTest, StyleAndAutomaticSizeOfSeveralColumns) {
    const Ref<IZorStorage> styles = CreateObject<IZorStorage>(CLSID_StylesStorage);
    styles->SetUserMask(u"Деньги"_s, u"# ##0,00"_s);
    styles->Save();
    editor->InitProperties(enmXLC);
    const Ref<IZorTemplate> base = PageWith({u"A"_s, u"B"_s, u"C"_s});
    const Ref<IZorTemplate> page = DerivedFrom(*templates, base);
    page->TableInfo()->Item(2)->SetVisibility(ColumnVisibility::Locked);
    editor->SetUseDerive(true);
    editor->SetBaseTemplate(base);
    editor->SetZorTemplate(page);
    Show();
    SelectRows(Grid(), {0, 1, 2});
    TakeEvents();
    dialogs.Handle([](QWidget& dialog) {
        TObjectInspector& rows = Find<TObjectInspector>(dialog, u"ioMultiProperty");
        Row(rows, u"Style").Pick(u"Деньги"_s);
        Row(rows, u"Style").ClickCheck();
        static_cast<QDialog&>(dialog).reject();
    });
    Press(u"tbMulti"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(TakeEvents(),
              u"set %1 # ##0,00 0; set %1 # ##0,00 1; set %2 1 0; set %2 1 1"_s.arg(int(prStyle))
                  .arg(int(prAutoSize)));
    EXPECT_TRUE(control->ColumnsChanged());
    const Ref<ITableInfoX> table = editor->Template();
    for (int i : {0, 1}) {
        EXPECT_EQ(table->Item(i)->Style(), u"Деньги");
        EXPECT_EQ(table->Item(i)->TextFormat(), u"# ##0,00");
        EXPECT_EQ(table->Item(i)->AutoSize(), 1);
    }
    EXPECT_EQ(table->Item(2)->Style(), QString());
    EXPECT_EQ(table->Item(2)->AutoSize(), 0);
}

} // namespace
} // namespace tessara::test

namespace tessara::test {
namespace {

TEST_F(EditorTest, AKitOffersOnlyDatabaseFieldsThatItMayTake) {
    const Ref<ITableInfoX> clm = CreateObject<ITableInfoX>(CLSID_TableInfo);
    for (const auto& [name, database] :
         {std::pair{u"A"_s, u"Зеп=A_DB"_s}, {u"B"_s, u"Зеп=B_DB"_s}, {u"C"_s, QString()}}) {
        const Ref<IColumnInfoX> field = clm->Add();
        field->SetName(name);
        field->SetFieldName(name);
        field->SetInterfaceFieldName(database);
    }
    editor->InitProperties(enmKIT);
    editor->SetDisabledFields(u"B"_s);
    editor->SetClmTemplate(clm);
    editor->SetZorTemplate(PageWith({u"Код"_s}));
    Show();
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(ColumnTexts(Find<TCoolGrid>(dialog, u"CoolMain"), u"name"), QStringList{u"A"_s});
        Trigger(dialog, u"btOk");
    });
    Press(u"tbImport"_s);
    EXPECT_TRUE(dialogs.IsDone());
    // The database name is the current project's.
    EXPECT_EQ(editor->Template()->Find(u"A"_s)->InterfaceFieldName(), u"A_DB");
}

} // namespace
} // namespace tessara::test

namespace tessara::test {
namespace {

TEST_F(EditorTest, RefreshingFromTheClmTemplateConvertsDividers) {
    const Ref<ITableInfoX> clm = CreateObject<ITableInfoX>(CLSID_TableInfo);
    for (const QString& name : {u"F_A"_s, u"F_B"_s}) {
        const Ref<IColumnInfoX> field = clm->Add();
        field->SetName(name);
        field->SetFieldName(name);
        field->SetNote(u"из шаблона"_s);
        field->SetValueType(name == u"F_A"_s ? ColumnValueType::String : ColumnValueType::Integer);
    }
    const Ref<IZorTemplate> page = PageWith({u"A"_s, u"B"_s});
    page->TableInfo()->Item(0)->SetDivider(1000);
    page->TableInfo()->Item(1)->SetDivider(12);
    page->TableInfo()->Item(1)->SetValueType(ColumnValueType::String);
    // A query column that takes a source field follows it too.
    const Ref<IColumnInfoX> queried = page->Queries()->Add()->Add();
    queried->SetName(u"Запрос_А"_s);
    queried->SetFieldName(u"F_A"_s);
    queried->SetValueType(ColumnValueType::Integer);
    clm->Item(0)->SetCategory(u"Продажи"_s);
    clm->Item(0)->SetAutoSize(6);
    editor->InitProperties(enmXLC);
    editor->SetZorTemplate(page);
    editor->SetClmTemplate(clm);
    const int before = modified;
    TakeEvents();
    editor->RefreshCLMTemplate();
    EXPECT_EQ(modified, before + 1);
    // The automatic size goes to the host with its own property, never as a number format.
    EXPECT_EQ(TakeEvents(), u"set %1 2 0; set %1 0 1"_s.arg(int(prAutoSize)));
    const Ref<ITableInfoX> table = editor->Template();
    EXPECT_EQ(table->Item(0)->AutoSize(), 2);
    EXPECT_EQ(table->Item(0)->Divider(), 3);
    EXPECT_EQ(table->Item(1)->Divider(), 1000000000);
    EXPECT_EQ(table->Item(0)->Note(), u"из шаблона");
    editor->ApplyUpdates();
    const Ref<IColumnInfoX> written = page->Queries()->Item(0)->Item(0);
    EXPECT_EQ(written->ValueType(), ColumnValueType::String);
    EXPECT_EQ(written->Category(), u"Продажи");
}

} // namespace
} // namespace tessara::test

namespace tessara::test {
namespace {

TEST_F(EditorTest, ANewBaseKeepsTheOtherTabsOfThePage) {
    const Ref<IZorTemplate> page = PageWith({u"Сумма"_s});
    page->Events()->SetValue(u"ПередВыводом"_s, u"начало конец."_s);
    const Ref<IZorTemplate> base = templates->Add();
    editor->SetZorTemplate(page);
    editor->SetBaseTemplate(base);
    editor->ApplyUpdates();
    EXPECT_EQ(page->Events()->Value(u"ПередВыводом"_s).ToString(), u"начало конец.");
    EXPECT_EQ(page->TableInfo()->Count(), 1);
}

TEST_F(EditorTest, EditTableInfoEditsALayoutInItsOwnEditor) {
    const Ref<ITableInfoX> clm = CreateObject<ITableInfoX>(CLSID_TableInfo);
    for (const QString& name : {u"A"_s, u"B"_s}) {
        const Ref<IColumnInfoX> field = clm->Add();
        field->SetName(name);
        field->SetFieldName(name);
    }
    // The host hands the column-settings template over only when it is asked for.
    sink->BeforeReadCLMTemplate = [&] {
        Log(u"before clm"_s);
        editor->SetClmTemplate(clm);
    };
    editor->SetProject(u"Кестор"_s);
    const Ref<ITableInfoX> layout = CreateObject<ITableInfoX>(CLSID_TableInfo);
    layout->Add()->SetName(u"Код"_s);

    const auto rename = [&](const QString& name, const QString& button) {
        dialogs.Handle([&clm, name, button](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"Раскладка");
            auto& inner = dynamic_cast<columnedit::TTmpEditor&>(
                dynamic_cast<columnedit::TEditTableInfoDlg&>(dialog).Editor());
            EXPECT_EQ(inner.Project(), u"Кестор");
            EXPECT_EQ(inner.ClmTemplate(), clm);
            EXPECT_EQ(inner.Context().disabledFields, u"B");
            Cell(*inner.Grid().Grid(), 0, u"Name").Enter(name);
            Trigger(dialog, button);
        });
    };
    rename(u"Итог"_s, u"btOk"_s);
    EXPECT_TRUE(editor->EditTableInfo(layout, u"B"_s, enmKitC));
    EXPECT_EQ(TakeEvents(), u"before clm");
    EXPECT_EQ(layout->Count(), 1);
    EXPECT_EQ(layout->Item(0)->Name(), u"Итог");

    // Cancelled, the layout stays as it was.
    rename(u"Другое"_s, u"btCancel"_s);
    EXPECT_FALSE(editor->EditTableInfo(layout, u"B"_s, enmKitC));
    EXPECT_EQ(layout->Item(0)->Name(), u"Итог");

    EXPECT_THROW(editor->EditTableInfo(nullptr, {}, enmKitC), Exception);
}

} // namespace
} // namespace tessara::test
