#include "editors/assetedit/AssetEditor.h"
#include "editors/assetedit/ResourceMainForm.h"
#include "editors/assetedit/ResourceTmpEditor.h"
#include "editors/assetedit/server/TextModule.h"
#include "platform/com/Activation.h"
#include "platform/com/Peers.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "support/Processes.h"
#include "support/grid/GridDriver.h"
#include "templates/TemplateFiles.h"
#include "templates/model/EditorTools.h"
#include "templates/model/TemplateList.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <csignal>

namespace tessara::assetedit {
namespace {

using namespace tessara::test;

/// A host's template, kept as text.
class THostModule : public TInterfacedObject<ITemplatesTextModule> {
public:
    THostModule(QString text, QString caption, bool readOnly = false)
        : m_text(std::move(text)), m_caption(std::move(caption)), m_readOnly(readOnly) {}
    QString Text() override { return m_text; }
    void SetText(const QString& value) override {
        m_text = value;
        ++puts;
    }
    QString Caption() override { return m_caption; }
    void SetCaption(const QString&) override { ADD_FAILURE() << "the editor sets no caption"; }
    bool ReadOnly() override { return m_readOnly; }
    void SetReadOnly(bool) override { ADD_FAILURE() << "the editor sets no read-only flag"; }

    int puts = 0;

private:
    QString m_text;
    QString m_caption;
    bool m_readOnly;
};

QString SampleText() {
    const Ref templates = templates::CreateTemplates();
    templates->LoadFromFile(SourcePath(u"samples/document.tmf"_s));
    return templates->Text();
}

/// The page names of a template text.
QStringList PageNames(const QString& text) {
    const Ref templates = templates::CreateTemplates();
    templates->SetText(text);
    QStringList names;
    for (const Ref<IZorTemplate>& page : templates->Items())
        names.append(page->Settings()->Value(u"PageName"_s).ToString());
    return names;
}

class AssetEditTest : public WindowTest {
protected:
    AssetEditTest() {
        window = std::make_unique<TResourceMainForm>();
        templates::TCustomEditorObj::SetWindow(window.get(), window.get());
        Activate(*window);
    }
    ~AssetEditTest() override {
        dialogs.CancelAll();
        editor = nullptr;
        templates::TCustomEditorObj::RunPending();
        templates::TCustomEditorObj::SetWindow(nullptr, nullptr);
        window->SetModified(false);
        window.reset();
    }

    /// The main window's own title, without the maximised page's name that Qt adds.
    QString Title() const { return window->windowTitle().section(u" - ["_s, 0, 0); }
    TResourceTmpEditor& Page() {
        return dynamic_cast<TResourceTmpEditor&>(*window->ActiveEditor());
    }
    TObjectInspector& Inspector() {
        if (!Page().Options().isVisible())
            Trigger(*window, u"tbParams");
        Settle();
        return Page().Options();
    }
    TCellDriver Option(QStringView tab) { return Row(Inspector(), tab); }
    /// Whether the column control of the active page offers the column property of this caption or
    /// name: it offers those of the template kind that it was given.
    bool ColumnPropertyShown(const QString& caption) {
        for (QWidget* widget : Page().findChildren<QWidget*>()) {
            auto* inspector = dynamic_cast<TObjectInspector*>(widget);
            if (!inspector || inspector == &Page().Options())
                continue;
            for (const TProperty* item : inspector->Properties()) {
                if ((item->Name() == caption || item->Tab() == caption) && item->Enabled())
                    return true;
            }
        }
        return false;
    }
    void Exec(const Ref<ITemplatesTextModule>& module) {
        if (!editor)
            editor = MakeRef<TAssetEditor>();
        editor->Exec(module);
        Settle();
    }

    std::unique_ptr<TResourceMainForm> window;
    Ref<IFixedEdit> editor;
};

TEST(TemplateTypeOfFileTest, TheExtensionGivesTheKindInAnyLetterCase) {
    const std::pair<QString, TxEnumTmplTypes> cases[] = {
        {u"a.eds"_s, enmDSGN}, {u"a.TMF"_s, enmRES},    {u"a.Cld"_s, enmCLD}, {u"a.clm"_s, enmCLM},
        {u"a.xlc"_s, enmXLC},  {u"a.xlp"_s, enmXLC},    {u"a.xlm"_s, enmXLM}, {u"a.clx"_s, enmCLX},
        {u"a.sts"_s, enmSTS},  {u"a.kit"_s, enmKIT},    {u"a.mrt"_s, enmMRT}, {u"a.txt"_s, enmSTS},
        {u"Шаблон"_s, enmSTS}, {u"d/x.tmf/y"_s, enmSTS}};
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(templates::TemplateTypeOfFile(name), kind) << name.toStdString();
}

TEST(DocumentCodeTest, BlanksAreNoughtsAndPointsGo) {
    const std::pair<QString, int> cases[] = {
        {u"12.34.56"_s, 123456}, {u"1 .2"_s, 102}, {u"  .  .  "_s, 0},
        {u"12.ab.56"_s, 0},      {u""_s, 0},       {u"1234567"_s, 1234567}};
    for (const auto& [text, code] : cases)
        EXPECT_EQ(TResourceTmpEditor::ParseDocumentCode(text), code) << text.toStdString();
}

TEST_F(AssetEditTest, APageShowsTheResourceItemsInOrderAndEveryTabButTheQueries) {
    window->Files().OpenFiles(SourcePath(u"samples/main.clm"_s), false);
    Settle();
    QStringList captions;
    for (const TProperty* item : Inspector().Properties())
        captions.append(item->Name());
    EXPECT_EQ(captions, QStringList({u"Имя страницы"_s,
                                     u"Проект"_s,
                                     u"Кол-во строчек в таблице"_s,
                                     u"Скрыть страницу"_s,
                                     u"Вид отчета"_s,
                                     u"Пропустить страницу"_s,
                                     u"Только для чтения"_s,
                                     u"Фильтр"_s,
                                     u"Фильтр до группировки"_s,
                                     u"Скрипт"_s,
                                     u"Скрипт итогов"_s,
                                     u"Сортировка до группировки"_s,
                                     u"Удалять нулевые суммы из отчета"_s,
                                     u"Отображать пустые суммы"_s,
                                     u"Код документа"_s,
                                     u"Имя таблицы в БД"_s,
                                     u"Первичный ключ"_s,
                                     u"Соединения таблиц"_s,
                                     u"Тип документа"_s,
                                     u"Имена наборов данных"_s,
                                     u"Наследовать от страницы"_s,
                                     u"Идентификатор страницы"_s,
                                     u"Идентификатор шаблона"_s,
                                     u"Страница для получения данных"_s}));
    QStringList tabs;
    for (auto* tabWidget : Page().findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabWidget->count(); ++i) {
            if (tabWidget->isTabVisible(i))
                tabs.append(tabWidget->tabText(i));
        }
    }
    EXPECT_TRUE(tabs.contains(u"События"_s));
    EXPECT_FALSE(tabs.contains(u"Запросы"_s));
    // A page of a window without a file name is of a resource template.
    EXPECT_TRUE(ColumnPropertyShown(u"Имя таблицы в БД"_s));
}

TEST_F(AssetEditTest, AStartFileIsOpenedOnlyWhenItExists) {
    window->OpenStartFile(TempPath(u"нет такого.tmf"_s));
    EXPECT_TRUE(window->PageWindows().isEmpty());
    window->OpenStartFile(SourcePath(u"samples/signed.eds"_s));
    ASSERT_EQ(window->PageWindows().size(), 1);
    EXPECT_TRUE(ColumnPropertyShown(u"EDSFieldName"_s)) << "a template for signing: kind -8";
}

TEST_F(AssetEditTest, ADerivedTemplateTakesTheKindOfItsParentsFile) {
    window->OpenFile(SourcePath(u"samples/signed.eds"_s), true);
    Settle();
    ASSERT_EQ(window->PageWindows().size(), 1);
    EXPECT_EQ(window->FileName(), u"");
    EXPECT_TRUE(ColumnPropertyShown(u"EDSFieldName"_s));
    window->SetModified(false);
    window->OpenFile(SourcePath(u"samples/document.tmf"_s), true);
    Settle();
    EXPECT_FALSE(ColumnPropertyShown(u"EDSFieldName"_s));
    EXPECT_TRUE(ColumnPropertyShown(u"Имя таблицы в БД"_s));
}

TEST_F(AssetEditTest, TheResourceSettingsAreEditedAndComeBackFromTheFile) {
    window->Files().OpenFiles(SourcePath(u"samples/main.clm"_s), false);
    Settle();
    window->SetModified(false);
    Option(u"DocumentCLS").Enter(u"12.34.56");
    EXPECT_EQ(Option(u"DocumentCLS").Text(), u"12.34.56");
    EXPECT_TRUE(Title().endsWith(u'*'));
    Option(u"TableName").Enter(u"INVOICE");
    Option(u"PKey").Enter(u"INVOICE_ID");
    const QString joins = u"LEFT JOIN A ON A.ID = B.A_ID\r\nLEFT JOIN C ON C.ID = B.C_ID\r\n"
                          u"LEFT JOIN D ON D.ID = B.D_ID"_s;
    dialogs.Enter(joins);
    Option(u"Joins").ClickEllipsis();
    EXPECT_EQ(Option(u"Joins").Text(), QString(joins).replace(u"\r\n"_s, u"\\n"_s));
    EXPECT_EQ(Page().ItemHint(*Inspector().FindProp(u"Joins"_s)), joins);
    Option(u"DocType").Pick(u"Документ, формируемый алгоритмами"_s);
    dialogs.Enter(u"Накладные\r\nКлиенты\r\nТовары"_s);
    Option(u"DSPageNames").ClickEllipsis();
    EXPECT_EQ(Option(u"DSPageNames").Text(), u"Накладные,Клиенты,Товары");
    Option(u"Tree").Pick(u"C группировкой по критериям"_s);
    EXPECT_EQ(Option(u"Tree").Text(), u"C группировкой по критериям");
    TResourceTmpEditor& first = Page();

    window->Files().OpenFiles(SourcePath(u"samples/main.clm"_s), false);
    Settle();
    ASSERT_NE(&Page(), &first);
    Option(u"Name").Enter(u"Строки");
    Option(u"readDataPage").Pick(first.Page()->PageName);
    const QString chosen = Option(u"readDataPage").Text();
    EXPECT_EQ(chosen, first.Page()->PageName);
    dialogs.ExpectMessage(u"не может быть \"страницей для получения данных\" для самой себя"_s);
    Option(u"readDataPage").Pick(u"Строки"_s);
    EXPECT_EQ(Option(u"readDataPage").Text(), chosen);
    EXPECT_TRUE(dialogs.IsDone());

    const QString path = TempPath(u"doc.tmf"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->Files().Save(true));
    window->CloseAll();
    window->Files().OpenFiles(path, false);
    Settle();
    ASSERT_EQ(window->PageWindows().size(), 2);
    window->ActivatePage(*window->FindPageWindow(0));
    Settle();
    EXPECT_EQ(Option(u"DocumentCLS").Text(), u"12.34.56");
    EXPECT_EQ(Option(u"TableName").Text(), u"INVOICE");
    EXPECT_EQ(Option(u"PKey").Text(), u"INVOICE_ID");
    EXPECT_EQ(Page().Page()->_Joins, joins);
    EXPECT_EQ(Option(u"DocType").Text(), u"Документ, формируемый алгоритмами");
    EXPECT_EQ(Option(u"DSPageNames").Text(), u"Накладные,Клиенты,Товары");
    EXPECT_EQ(Option(u"Tree").Text(), u"C группировкой по критериям");
    EXPECT_EQ(Page().Page()->ShowTree, 3);
    window->ActivatePage(*window->FindPageWindow(1));
    Settle();
    EXPECT_EQ(Option(u"readDataPage").Text(), chosen);
    // A page that no longer exists gives an empty value.
    Page().Page()->_ReadDataPage = u"нет такой"_s;
    EXPECT_EQ(Option(u"readDataPage").Text(), u"");
    // A code with fewer digits is shown with noughts in front.
    Page().Page()->_DocumentCLS = 102;
    EXPECT_EQ(Option(u"DocumentCLS").Text(), u"00.01.02");
}

TEST_F(AssetEditTest, ExecShowsTheHostsTemplateAndSaveGivesItBack) {
    const Ref module = MakeRef<THostModule>(SampleText(), u"/хост/doc.tmf"_s);
    window->hide();
    Exec(module);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->PageWindows().size(), 2);
    EXPECT_EQ(Title(), u"/хост/doc.tmf");
    EXPECT_EQ(window->windowIconText(), u"doc.tmf - [Редактор шаблонов]");
    EXPECT_TRUE(window->Action(u"tbTemplate")->isVisible());
    EXPECT_TRUE(ColumnPropertyShown(u"Имя таблицы в БД"_s)) << "a caption in .tmf: kind -4";
    window->ActivatePage(*window->FindPageWindow(0));
    Option(u"Name").Enter(u"Счет");
    EXPECT_EQ(Title(), u"/хост/doc.tmf*");
    Trigger(*window, u"miSave");
    EXPECT_EQ(module->puts, 1);
    EXPECT_FALSE(window->Modified());
    EXPECT_EQ(PageNames(module->Text()).value(0), u"Счет");

    // "Сохранить как..." writes a file and leaves the host's template alone.
    Option(u"Name").Enter(u"Акт");
    const QString path = TempPath(u"копия.tmf"_s);
    dialogs.ChooseFile(path);
    Trigger(*window, u"miSaveAs");
    EXPECT_EQ(module->puts, 1);
    EXPECT_EQ(PageNames(DecodeTextFile(ReadFile(path))).value(0), u"Акт");
}

TEST_F(AssetEditTest, SaveAsFromAHostsTemplateAsksBeforeItReplacesAFile) {
    // A file saved earlier in the same process leaves the save dialog without its own question.
    const QString path = TempPath(u"копия.tmf"_s);
    window->Files().OpenFiles(SourcePath(u"samples/main.clm"_s), false);
    Settle();
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->Files().Save(true));
    const QByteArray saved = ReadFile(path);
    window->SetModified(false);

    const Ref module = MakeRef<THostModule>(SampleText(), u"doc.tmf"_s);
    Exec(module);
    dialogs.ChooseFile(path).Answer(Button::No, u"уже существует"_s);
    EXPECT_FALSE(window->Files().Save(true));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(module->puts, 0);
}

TEST_F(AssetEditTest, ACaptionWithoutAKnownExtensionGivesTheStaticKind) {
    Exec(MakeRef<THostModule>(SampleText(), u"Документ"_s));
    EXPECT_FALSE(ColumnPropertyShown(u"Имя таблицы в БД"_s));
}

TEST_F(AssetEditTest, AReadOnlyTemplateTakesNoEditsAndIsNeverPutBack) {
    const QString text = SampleText();
    const Ref module = MakeRef<THostModule>(text, u"doc.tmf"_s, true);
    Exec(module);
    ASSERT_EQ(window->PageWindows().size(), 2);
    EXPECT_FALSE(Page().Options().isEnabled());
    EXPECT_FALSE(window->Action(u"miSave")->isEnabled());
    EXPECT_FALSE(window->Action(u"miSaveAs")->isEnabled());
    Page().SetModified(true);
    EXPECT_FALSE(Title().endsWith(u'*'));
    window->MdiArea().activeSubWindow()->close();
    EXPECT_EQ(window->PageWindows().size(), 2);
    editor = nullptr;
    EXPECT_TRUE(window->PageWindows().isEmpty());
    EXPECT_EQ(module->puts, 0);
    EXPECT_EQ(module->Text(), text);
}

TEST_F(AssetEditTest, ASecondExecAsksToSaveTheFirstTemplate) {
    const Ref first = MakeRef<THostModule>(SampleText(), u"first.tmf"_s);
    const Ref second = MakeRef<THostModule>(SampleText(), u"second.tmf"_s);
    Exec(first);
    Option(u"Name").Enter(u"Изменено");
    dialogs.Answer(Button::Cancel, u"Сохранить изменения в шаблоне?"_s);
    Exec(second);
    EXPECT_EQ(Title(), u"first.tmf*");
    EXPECT_EQ(first->puts, 0);

    dialogs.Answer(Button::Yes, u"Сохранить изменения в шаблоне?"_s);
    Exec(second);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(first->puts, 1);
    EXPECT_TRUE(PageNames(first->Text()).contains(u"Изменено"_s));
    EXPECT_EQ(Title(), u"second.tmf");
    EXPECT_EQ(second->puts, 0);
}

TEST_F(AssetEditTest, ReleaseClosesThePagesWithoutAQuestionAndPutsNothing) {
    const Ref module = MakeRef<THostModule>(SampleText(), u"doc.tmf"_s);
    const QString text = module->Text();
    Exec(module);
    Option(u"Name").Enter(u"Изменено");
    editor = nullptr;
    EXPECT_TRUE(window->PageWindows().isEmpty());
    EXPECT_FALSE(window->Modified());
    EXPECT_FALSE(window->Module());
    EXPECT_EQ(module->puts, 0);
    EXPECT_EQ(module->Text(), text);
}

// The host asks before it lets the editor go: Cancel keeps the edits, No leaves them to the
// release, Yes puts them into the module.
TEST_F(AssetEditTest, TheHostsQuestionBeforeLettingGoSavesDropsOrKeepsTheEdits) {
    const Ref module = MakeRef<THostModule>(SampleText(), u"doc.tmf"_s);
    Exec(module);
    EXPECT_TRUE(editor->QueryClose()) << "nothing to ask about";
    Option(u"Name").Enter(u"Изменено");
    const struct {
        Button answer;
        bool agreed;
        int puts;
    } answers[] = {{Button::Cancel, false, 0}, {Button::No, true, 0}, {Button::Yes, true, 1}};
    for (const auto& each : answers) {
        dialogs.Answer(each.answer, u"Сохранить изменения в шаблоне?"_s);
        EXPECT_EQ(editor->QueryClose(), each.agreed);
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(module->puts, each.puts);
    }
    EXPECT_TRUE(PageNames(module->Text()).contains(u"Изменено"_s));
    EXPECT_TRUE(editor->QueryClose()) << "saved: nothing more to ask";
}

TEST_F(AssetEditTest, ClosingWhileAHostHoldsTheEditorAsksSavesIntoTheModuleAndHides) {
    const Ref module = MakeRef<THostModule>(SampleText(), u"doc.tmf"_s);
    Exec(module);
    Option(u"Name").Enter(u"Изменено");
    dialogs.Answer(Button::Yes, u"Сохранить изменения в шаблоне?"_s);
    window->close();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(module->puts, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->PageWindows().isEmpty());
    // The host's next Exec shows it again, with the saved template.
    Exec(module);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(PageNames(module->Text()).contains(u"Изменено"_s));
    EXPECT_EQ(window->PageWindows().size(), 2);

    // "Выход" the same way.
    Trigger(*window, u"tbExit");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AssetEditTest, NothingHappensUnderAnOpenDialog) {
    const Ref module = MakeRef<THostModule>(SampleText(), u"doc.tmf"_s);
    Exec(module);
    Option(u"Name").Enter(u"Изменено");
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_THAT(ErrorOf([&] { editor->Exec(MakeRef<THostModule>(SampleText(), u"b.tmf"_s)); }),
                    HasText(u"Редактор шаблонов занят"));
        editor = nullptr;
        // The page window under the dialog stays until the dialog is closed.
        EXPECT_EQ(window->PageWindows().size(), 2);
        Press(dialog, u"Escape");
    });
    Option(u"Joins").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    templates::TCustomEditorObj::RunPending();
    EXPECT_TRUE(window->PageWindows().isEmpty());
    EXPECT_EQ(module->puts, 0);
}

TEST_F(AssetEditTest, ADamagedTemplateIsRefusedWithItsPlaceAndTheEditorStaysUsable) {
    const Ref bad = MakeRef<THostModule>(u"<ReportTemplate><Page>"_s, u"bad.tmf"_s);
    window->hide();
    editor = MakeRef<TAssetEditor>();
    const QString error = ErrorOf([&] { editor->Exec(bad); });
    EXPECT_THAT(error, HasText(u"Строка: 1"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Module());
    EXPECT_EQ(bad->puts, 0);
    const Ref good = MakeRef<THostModule>(SampleText(), u"doc.tmf"_s);
    Exec(good);
    EXPECT_EQ(window->PageWindows().size(), 2);
}

/// The host's module in a process of its own, which the test then ends.
Ref<ITemplatesTextModule> ModuleOfAHostThatEnds() {
    const Ref module = CreateObject<ITemplatesTextModule>(test::CLASS_TextModule);
    module->SetText(SampleText());
    module->SetCaption(u"doc.tmf"_s);
    return module;
}

void EndHost(const Ref<ITemplatesTextModule>& module) {
    kill(ThreadIdOf(module), SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return IsPeerLost(module); }));
}

TEST_F(AssetEditTest, AHostThatEndsLeavesItsUnsavedEditsToBeSavedToAFile) {
    const Ref module = ModuleOfAHostThatEnds();
    Exec(module);
    ASSERT_EQ(Title(), u"doc.tmf");
    Option(u"Name").Enter(u"Изменено");
    EndHost(module);
    editor = nullptr;
    ASSERT_EQ(window->PageWindows().size(), 2);
    EXPECT_TRUE(window->Modified());
    EXPECT_FALSE(window->Module());
    EXPECT_EQ(window->FileName(), u"");
    EXPECT_TRUE(window->Action(u"miSave")->isEnabled());

    // No host holds the editor any more: closing asks, saves to a file and really closes.
    const QString path = TempPath(u"спасено.tmf"_s);
    dialogs.Answer(Button::Yes, u"Сохранить изменения в шаблоне?"_s).ChooseFile(path);
    window->close();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(window->PageWindows().isEmpty());
    EXPECT_TRUE(PageNames(DecodeTextFile(ReadFile(path))).contains(u"Изменено"_s));
}

TEST_F(AssetEditTest, AHostThatLetsGoOnPurposeAndThenEndsTakesThePagesAlong) {
    const Ref module = ModuleOfAHostThatEnds();
    Exec(module);
    Option(u"Name").Enter(u"Изменено");
    dialogs.Handle([&](QWidget& dialog) {
        editor = nullptr;
        EndHost(module);
        Press(dialog, u"Escape");
    });
    Option(u"Joins").ClickEllipsis();
    templates::TCustomEditorObj::RunPending();
    EXPECT_TRUE(window->PageWindows().isEmpty());
    EXPECT_FALSE(window->Modified());
}

TEST_F(AssetEditTest, AHostThatEndsWithNothingUnsavedTakesItsPagesAlong) {
    const Ref module = ModuleOfAHostThatEnds();
    Exec(module);
    EndHost(module);
    editor = nullptr;
    EXPECT_TRUE(window->PageWindows().isEmpty());
    EXPECT_FALSE(window->Module());
}

// A host that dies while the editor saves into it leaves the editor saying so, with the edits on
// screen and still marked, to be saved to a file once the host's object is gone.
TEST_F(AssetEditTest, AHostKilledInTheMiddleOfASaveLeavesTheEditsToBeSavedToAFile) {
    const Ref module = ModuleOfAHostThatEnds();
    Exec(module);
    Option(u"Name").Enter(u"Изменено");
    const int host = ThreadIdOf(module);
    KillDuringTheNextCall(host);
    dialogs.ExpectMessage(u"Связь с другой программой потеряна"_s);
    Trigger(*window, u"miSave");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(EndsSoon(host));
    EXPECT_TRUE(window->Modified());

    editor = nullptr;
    templates::TCustomEditorObj::RunPending();
    ASSERT_EQ(window->PageWindows().size(), 2);
    const QString path = TempPath(u"спасено.tmf"_s);
    dialogs.Answer(Button::Yes, u"Сохранить изменения в шаблоне?"_s).ChooseFile(path);
    window->close();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(PageNames(DecodeTextFile(ReadFile(path))).contains(u"Изменено"_s));
}

TEST_F(AssetEditTest, ASaveWithoutEditsWritesWhatWasRead) {
    for (const QString& sample : {u"document.tmf"_s, u"signed.eds"_s}) {
        const QString path = TempPath(sample);
        ASSERT_TRUE(QFile::copy(SourcePath(u"samples/"_s + sample), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        window->OpenFile(path, false);
        Settle();
        ASSERT_FALSE(window->Modified()) << sample.toStdString();
        Trigger(*window, u"miSave");
        Settle();
        EXPECT_EQ(SavedDifference(ReadFile(SourcePath(u"samples/"_s + sample)), ReadFile(path)),
                  QString())
            << sample.toStdString();
    }
}

} // namespace
} // namespace tessara::assetedit
