#include "framework/GridXML.h"
#include "framework/adapters/Adapters.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/ulx/MemberTables.h"
#include "platform/ulx/QuickCPU.h"
#include "platform/ulx/run/Interpreter.h"
#include "support/WindowTest.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace tessara::test {
namespace {

class ControlAdapterTest : public WindowTest {
protected:
    QWidget window;
    QPushButton* button = new QPushButton(u"Пуск"_s, &window);
    QLineEdit* edit = new QLineEdit(&window);
};

TEST_F(ControlAdapterTest, AClickReachesTheProgramFirstAndThenTheSink) {
    QStringList heard;
    QObject::connect(button, &QPushButton::clicked, [&] { heard << u"свой"_s; });
    const auto sink = MakeRef<TEventSink>();
    sink->On(1, [&](std::span<Variant>) {
        heard << u"скрипт"_s;
        return Variant();
    });
    const Ref<IControl> adapter = AdapterAs<IControl>(button);
    {
        const TEventConnection connection(adapter, IControlEvents::Iid, sink);
        adapter->Click();
        adapter->Perform(0xF5, 0, 0);
    }
    adapter->Click();
    EXPECT_EQ(heard, QStringList({u"свой"_s, u"скрипт"_s, u"свой"_s, u"скрипт"_s, u"свой"_s}));
}

TEST_F(ControlAdapterTest, MouseDownTellsTheButtonShiftAndPoint) {
    std::vector<int> heard;
    const auto sink = MakeRef<TEventSink>();
    sink->On(3, [&](std::span<Variant> arguments) {
        for (int i = 1; i <= 4; ++i)
            heard.push_back(arguments[i].ToInt());
        return Variant();
    });
    const Ref<IControl> adapter = AdapterAs<IControl>(edit);
    const TEventConnection connection(adapter, IControlEvents::Iid, sink);
    adapter->MouseDown(1, 4, 5, 6);
    EXPECT_EQ(heard, std::vector<int>({1, 4 | 16, 5, 6}));
}

TEST_F(ControlAdapterTest, PropertiesAndMessages) {
    const Ref<IControl> adapter = AdapterAs<IControl>(edit);
    window.resize(300, 200);
    edit->setGeometry(10, 10, 80, 20);
    adapter->SetAlign(u"3"_s);
    EXPECT_EQ(edit->geometry(), QRect(0, 0, 80, 200));
    EXPECT_EQ(adapter->Align().ToInt(), 3);

    // Anchored right and bottom as well, it grows with its parent.
    edit->setGeometry(10, 10, 80, 20);
    EXPECT_EQ(adapter->Anchors().ToInt(), 3);
    adapter->SetAnchors(15);
    window.show();
    window.resize(400, 250);
    Settle();
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 180, 70));

    int changes = 0;
    QObject::connect(edit, &QLineEdit::textChanged, [&] { ++changes; });
    adapter->SetText(u"Итого"_s);
    adapter->SetText(u"Итого"_s);
    EXPECT_EQ(changes, 1);
    adapter->Perform(0x0102, 0xFF, 0);
    EXPECT_EQ(adapter->Text(), u"Итогоя");
    EXPECT_EQ(adapter->Perform(0x7777, 1, 2), 0);

    adapter->SetHint(u"Подсказка"_s);
    adapter->SetShowHint(false);
    EXPECT_EQ(edit->toolTip(), u"");
    EXPECT_EQ(adapter->Hint(), u"Подсказка");
    EXPECT_EQ(adapter->ShowModal(), 0);
    EXPECT_THAT(ErrorOf([&] { adapter->LoadFromElement(u"<TComponent/>"_s, 0); }),
                HasText(u"Метод не реализован"));

    QDialog dialog;
    Ref<IControl> form = AdapterAs<IControl>(&dialog);
    form->Show();
    form->Perform(0x0010, 0, 0);
    EXPECT_FALSE(dialog.isVisible());
}

/// A script sets the property as a text; the adapter's members and the published properties take
/// the same text. Each route converts and checks it alike.
TEST_F(ControlAdapterTest, AlignAndSizeTakeTextAlikeOnEveryRoute) {
    const Ref<IControl> adapter = AdapterAs<IControl>(edit);
    const auto byScript = [&](const QString& name, const QString& text) {
        ulx::TQuickCPU cpu;
        cpu.OnRegisterFunctions = [](ulx::TLibrary& library) {
            library.AddType(u"IControl"_s, ulx::DescribeMembers(IControl::Members()));
        };
        cpu.Compile(
            u"Обработка(К: IControl);\r\nначало\r\n  К.%1 := '%2';\r\nконец."_s.arg(name, text),
            u"тест"_s);
        ulx::TInterpreter(cpu.Program()).Run({adapter});
    };
    const auto byMember = [&](const QString& name, const QString& text) {
        name == u"Align" ? adapter->SetAlign(text) : adapter->SetWidth(text);
    };
    const auto byProperty = [&](const QString& name, const QString& text) {
        adapter->SetProperty(name, text);
    };
    const std::vector<std::function<void(const QString&, const QString&)>> routes{
        byScript, byMember, byProperty};
    struct TCase {
        const char16_t* name;
        const char16_t* text;
        int value;
        const char16_t* error;
    };
    const TCase cases[] = {
        {u"Align", u"$3", 3, u""},
        {u"Align", u"alClient", 5, u""},
        {u"Align", u"7", 0, u"Значение свойства \"Align\" должно быть в пределах [0, 5]"},
        {u"Align", u"вбок", 0, u"Значение свойства \"Align\" должно быть в пределах [0, 5]"},
        {u"Width", u"$40", 64, u""},
        {u"Width", u" 90 ", 90, u""},
        {u"Width", u"широко", 0, u"Ошибка при разборе свойства \"Width\", неизвестно: \"широко\""},
    };
    window.resize(300, 200);
    for (size_t route = 0; route < routes.size(); ++route) {
        for (const TCase& each : cases) {
            const QString name = QString::fromUtf16(each.name);
            SCOPED_TRACE(testing::Message()
                         << "route " << route << ", " << name.toStdString()
                         << " := " << QString::fromUtf16(each.text).toStdString());
            edit->setGeometry(10, 10, 80, 20);
            edit->setProperty("Align", 0);
            QString error;
            try {
                routes[route](name, QString::fromUtf16(each.text));
            } catch (const Exception& failure) {
                error = failure.Message();
            }
            EXPECT_EQ(error, QString::fromUtf16(each.error));
            if (*each.error == 0)
                EXPECT_EQ(adapter->GetProperty(name).ToInt(), each.value);
        }
    }
    adapter->SetAlign(3);
    EXPECT_EQ(edit->geometry(), QRect(0, 0, 80, 200));
}

TEST_F(ControlAdapterTest, AControlPublishesItsPlaceStateAndHint) {
    const Ref<IControl> adapter = AdapterAs<IControl>(edit);
    edit->setGeometry(10, 20, 80, 30);
    edit->setEnabled(false);
    adapter->SetHint(u"Подсказка"_s);
    EXPECT_EQ(adapter->ClassName(), u"TControl");
    const std::pair<const char16_t*, Variant> expected[] = {
        {u"Align", 0},   {u"Left", 10},   {u"Top", 20},    {u"Width", 80},
        {u"Height", 30}, {u"Visible", 1}, {u"Enabled", 0}, {u"Hint", u"Подсказка"_s},
        {u"Anchors", 3},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(adapter->GetProperty(QString::fromUtf16(name)), value)
            << QString::fromUtf16(name).toStdString();
    adapter->SetProperty(u"Anchors"_s, u"akLeft,akRight"_s);
    EXPECT_EQ(adapter->Anchors().ToInt(), 5);
    adapter->SetProperty(u"Enabled"_s, true);
    EXPECT_TRUE(edit->isEnabled());
}

TEST_F(ControlAdapterTest, ParentsAreAdaptersOfWindowControls) {
    const Ref<IControl> parent = AdapterAs<IControl>(&window);
    const Ref<IControl> child = As<IControl>(GetVCLObjectAdapter(parent, button));
    EXPECT_EQ(As<IVCLObject>(child->ParentControl()), As<IVCLObject>(parent));
    EXPECT_TRUE(child->ClassIs(u"TWinControl"_s));

    TStaticSet set;
    EXPECT_THAT(ErrorOf([&] { child->SetParentControl(AdapterAs<IUnknown>(&set)); }),
                HasText(u"Объект не совместим с классом TWinControl"));
    QWidget other;
    child->SetParentControl(AdapterAs<IUnknown>(&other));
    EXPECT_EQ(button->parentWidget(), &other);
}

class GridAdapterTest : public WindowTest {
protected:
    GridAdapterTest() {
        goods.AddField<TStringField>(u"Name"_s, 20);
        goods.AddField<TFloatField>(u"Price"_s);
        goods.AddField<TIntegerField>(u"Kind"_s);
        goods.Open();
        goods.AppendRecord({u"Яблоко", 12.5, 1});
        goods.AppendRecord({u"Репа", 3.0, 2});
        goods.AppendRecord({u"Арбуз", 40.0, 1});
        goods.First();
        grid->SetDataSet(&goods);
        grid->Columns().AddAllFields();
        for (TGridColumn* column : grid->Columns())
            column->setObjectName(u"cg"_s + column->FieldName());
    }

    QWidget window;
    TCoolGrid* grid = new TCoolGrid(&window);
    TStaticSet goods;
    Ref<ICoolGrid> adapter = AdapterAs<ICoolGrid>(grid);
};

TEST_F(GridAdapterTest, ColumnsAndTheirKinds) {
    EXPECT_EQ(adapter->ColumnCount(), 3);
    EXPECT_EQ(adapter->ColumnByName(u"cgPrice"_s)->Name(), u"cgPrice");
    EXPECT_EQ(adapter->FindColumn(u"Нет"_s), nullptr);
    EXPECT_THROW(adapter->Columns(3), EListError);
    const Ref<IGridColumn> check = adapter->AddColumn(u"cgSold"_s, 2);
    EXPECT_EQ(check->Kind(), 2);
    EXPECT_TRUE(check->Checkable());
    EXPECT_EQ(adapter->AddColumn(u"cgOther"_s, 99)->Kind(), 0);
    EXPECT_EQ(As<IVCLObject>(check->Grid()), As<IVCLObject>(adapter));
    EXPECT_EQ(adapter->ColumnByFieldName(u"Kind"_s)->Field()->FieldName(), u"Kind");

    adapter->ShowColumns(false, Variant::Array({u"cgPrice"_s, u"cgKind"_s}, 1));
    EXPECT_FALSE(grid->Columns()[1].Visible());
    EXPECT_FALSE(grid->Columns()[2].Visible());
    EXPECT_TRUE(grid->Columns()[0].Visible());

    TGridColumn& name = grid->Columns()[0];
    name.ChangeTitle().options = {};
    adapter->Columns(0)->SetFilter(u"Я*"_s);
    EXPECT_EQ(name.Title().filter, u"Я*");
    EXPECT_EQ(goods.RecordCount(), 3);
}

TEST_F(GridAdapterTest, AggregatesByKind) {
    const std::pair<Variant, Variant> cases[] = {
        {u"max"_s, 40.0}, {u"SUM"_s, 55.5}, {u"COUNT"_s, 3}, {u"другое"_s, u"\"12,5\",3,40"_s}};
    for (const auto& [kind, expected] : cases) {
        const Variant result = adapter->Aggregate(u"Price"_s, kind);
        EXPECT_EQ(result.ToString(), expected.ToString()) << kind.ToString().toStdString();
    }
}

TEST_F(GridAdapterTest, TheCallbackGetsEachSelectedRecordsBookmark) {
    grid->Selection().SelectRows(0, 2);
    QStringList seen;
    const Ref<IStaticSet> set = AdapterAs<IStaticSet>(&goods);
    const auto callback = MakeRef<TEventSink>();
    callback->On(DispIdValue, [&](std::span<Variant> arguments) {
        const int bookmark = arguments[0].ToInt();
        EXPECT_TRUE(set->BookmarkValid(bookmark));
        seen << goods.FieldByName(u"Name"_s).AsString() + u'/' + arguments[1].ToString();
        return Variant(true);
    });
    adapter->ForSelection(false, callback, u"данные"_s);
    EXPECT_EQ(seen, QStringList({u"Яблоко/данные"_s, u"Репа/данные"_s, u"Арбуз/данные"_s}));

    const int first = set->GetBookmark();
    adapter->SelectRange(first);
    EXPECT_EQ(adapter->SelectionCount(), 1);
    EXPECT_TRUE(adapter->IsBookmarkSelected(first));
    EXPECT_THAT(ErrorOf([&] {
                    adapter->SelectRange(Variant::Array({first, 4711}));
                }),
                HasText(u"Неверная закладка"));
}

TEST_F(GridAdapterTest, CopyToStaticSetTakesTheGridsRecords) {
    const Ref<IStaticSet> copy = adapter->CopyToStaticSet(u"Name;Price"_s);
    EXPECT_EQ(copy->FieldCount(), 2);
    EXPECT_EQ(copy->RecordCount(), 3);
    EXPECT_EQ(copy->ListField(u"Name"_s, u","_s), u"Яблоко,Репа,Арбуз");

    TCoolGrid empty;
    const Ref<IStaticSet> none = AdapterAs<ICoolGrid>(&empty)->CopyToStaticSet({});
    EXPECT_FALSE(none->Active());
    EXPECT_EQ(none->FieldCount(), 0);
}

TEST_F(GridAdapterTest, ReferencesToGoneObjectsBecomeNone) {
    auto* first = new QLineEdit;
    adapter->SetFirstControl(AdapterAs<IUnknown>(first));
    EXPECT_EQ(As<IVCLObject>(adapter->FirstControl())->Wrapped(), first);
    delete first;
    EXPECT_EQ(adapter->FirstControl(), nullptr);

    {
        TCoolGrid other;
        other.ChangeDimensions().rowHeight = 33;
        adapter->SetDimensions(AdapterAs<ICoolGrid>(&other)->Dimensions());
    }
    EXPECT_EQ(adapter->RowHeight(), 33);
    EXPECT_EQ(As<IVCLObject>(adapter->Dimensions())->GetProperty(u"RowHeight"_s).ToInt(), 33);
    TStaticSet set;
    EXPECT_THAT(ErrorOf([&] { adapter->SetDimensions(AdapterAs<IUnknown>(&set)); }),
                HasText(u"Объект не совместим с классом TGridDimensions"));
    EXPECT_THAT(ErrorOf([&] { As<IVCLObject>(adapter->Dimensions())->Free(); }),
                HasText(u"не может быть уничтожен"));
}

TEST_F(GridAdapterTest, ColumnsAndImageListsAssignFromTheirOwnKindOnly) {
    grid->Columns()[1].SetWidth(77);
    const Ref<IGridColumn> name = adapter->Columns(0);
    name->Assign(adapter->Columns(1));
    EXPECT_EQ(grid->Columns()[0].Width(), 77);

    TImageList list;
    TImageList other;
    QPixmap red(4, 4);
    red.fill(Qt::red);
    other.SetImages({QIcon(red), QIcon(red)});
    const Ref<IImageList> images = AdapterAs<IImageList>(&list);
    images->Assign(AdapterAs<IUnknown>(&other));
    EXPECT_EQ(list.Images().size(), 2);

    EXPECT_THAT(ErrorOf([&] { images->Assign(adapter->Columns(1)); }),
                HasText(u"Объект не совместим с классом TImageList"));
    EXPECT_THAT(ErrorOf([&] { name->Assign(AdapterAs<IUnknown>(&list)); }),
                HasText(u"Объект не совместим с классом TGridColumn"));
    EXPECT_EQ(list.Images().size(), 2);
}

TEST_F(GridAdapterTest, SizesAndColoursFromScriptsReachTheGrid) {
    adapter->SetButtonSize(24);
    adapter->SetBottomTitleSize(-5);
    adapter->SetBottomTitleSize(17);
    adapter->SetBottomTitleColor(0x0000FF); // red in the scripts' BGR order
    EXPECT_EQ(grid->Dimensions().buttonSize, 24);
    EXPECT_EQ(grid->Dimensions().bottomTitleSize, 17);
    EXPECT_EQ(grid->Dimensions().bottomTitleColor, QColor(Qt::red));
    EXPECT_EQ(adapter->BottomTitleColor(), 0x0000FFu);
    EXPECT_EQ(adapter->ButtonSize(), 24);
}

TEST_F(GridAdapterTest, GridEventsFollowTheGridsOwnHandlers) {
    QStringList heard;
    grid->OnModifyQuery = [&](TModifyKind, bool& allow) {
        heard << u"свой"_s;
        allow = true;
    };
    const auto sink = MakeRef<TEventSink>();
    sink->On(107, [&](std::span<Variant> arguments) {
        heard << u"скрипт %1"_s.arg(arguments[1].ToInt());
        arguments[2] = false;
        return Variant();
    });
    {
        const TEventConnection connection(adapter, IGridEvents::Iid, sink);
        EXPECT_FALSE(adapter->CanModify(mkDelete));
        const TEventConnection columnSink(adapter->Columns(0), IColumnEvents::Iid,
                                          MakeRef<TEventSink>());
        EXPECT_EQ(adapter->Columns(0)->ViewText(), u"Яблоко");
    }
    EXPECT_EQ(heard, QStringList({u"свой"_s, u"скрипт 1"_s}));
    // The adapter is gone with the sink, and the grid has its own handler back.
    adapter = nullptr;
    EXPECT_TRUE(grid->Records().CanModify(mkDelete));
}

TEST_F(GridAdapterTest, TheLayoutGoesThroughXML) {
    adapter->Columns(1)->SetProperty(u"Width"_s, 123);
    QString element;
    adapter->SaveToElement(element, 0);
    EXPECT_THAT(element, HasText(u"TCoolGrid"));
    adapter->Columns(1)->SetProperty(u"Width"_s, 50);
    adapter->LoadFromElement(element, gxReplaceColumns);
    EXPECT_EQ(adapter->ColumnCount(), 3);
    EXPECT_EQ(grid->Columns()[1].Width(), 123);
}

TEST(ControlDestruction, TheWidgetOrTheAdapterMayGoFirst) {
    const auto sink = MakeRef<TEventSink>();
    int heard = 0;
    sink->On(1, [&](std::span<Variant>) { return Variant(++heard); });

    // The adapter goes first, its sink connected: the button clicks as before, unheard.
    QPushButton button;
    Ref<IControl> adapter = AdapterAs<IControl>(&button);
    TEventConnection connection(adapter, IControlEvents::Iid, sink);
    adapter->Click();
    adapter = nullptr;
    button.click();
    EXPECT_EQ(heard, 1);
    connection = {};

    // The grid goes first, with sinks on it and on one of its columns.
    auto* grid = new TCoolGrid;
    TStaticSet set;
    set.AddField<TStringField>(u"Name"_s);
    set.Open();
    grid->SetDataSet(&set);
    grid->Columns().AddAllFields();
    Ref<ICoolGrid> gridAdapter = AdapterAs<ICoolGrid>(grid);
    const Ref<IGridColumn> column = gridAdapter->Columns(0);
    TEventConnection gridSink(gridAdapter, IGridEvents::Iid, sink);
    TEventConnection columnSink(column, IColumnEvents::Iid, sink);
    delete grid;
    EXPECT_EQ(ErrorOf([&] { gridAdapter->ColumnCount(); }), NilObjectMessage);
    EXPECT_EQ(ErrorOf([&] { column->Name(); }), NilObjectMessage);
    gridSink = {};
    gridAdapter = nullptr;
}

TEST(ImageListAdapter, PicturesTravelAsStreams) {
    TImageList list;
    QPixmap red(4, 4);
    red.fill(Qt::red);
    list.SetImages({QIcon(red)});
    const Ref<IImageList> adapter = AdapterAs<IImageList>(&list);
    const Ref<IStream> stream = MakeStream();
    adapter->GetBitmap(0, stream);
    EXPECT_EQ(adapter->AddMasked(stream, 0xFFFFFF), 1);
    EXPECT_EQ(list.Images()[1].pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::red));
    adapter->Insert(0, {}, {});
    adapter->Draw({}, 0, 0, 0);
    EXPECT_EQ(list.Images().size(), 2);
    EXPECT_THAT(ErrorOf([&] { adapter->AddIcon(AdapterAs<IUnknown>(&list)); }),
                HasText(u"IStream"));
    adapter->Delete(0);
    EXPECT_EQ(list.Images().size(), 1);
}

} // namespace
} // namespace tessara::test
