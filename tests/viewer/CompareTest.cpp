#include "viewer/Compare.h"
#include "framework/adapters/Adapters.h"
#include "framework/adapters/FieldAdapter.h"
#include "framework/adapters/StaticSetAdapter.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RecordPeek.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "viewer/FileSelection.h"
#include "viewer/UlxShow.h"
#include "viewer/model/SSCompare.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>

namespace tessara::viewer {
namespace {

using test::Find;
using test::Trigger;

/// A data set of one text field "K" and one float field "V", a row for each letter of `keys`.
Ref<IUnknown> Letters(QStringView keys, const QString& keyName = u"K"_s) {
    auto* set = new TStaticSet;
    set->AddField(keyName, TFieldType::String, 10);
    set->AddField(u"V"_s, TFieldType::Float);
    set->Open();
    for (const QChar key : keys)
        set->AppendRecord({QString(key), 1.0});
    return GetDataSetAdapter(nullptr, set, true);
}

/// One field of each given type and value, in one row.
Ref<IUnknown> OneRow(const std::vector<std::tuple<QString, TFieldType, Variant>>& fields) {
    auto* set = new TStaticSet;
    for (const auto& [name, type, value] : fields)
        set->AddField(name, type, type == TFieldType::String ? 20 : 0);
    set->Open();
    std::vector<Variant> values;
    for (const auto& field : fields)
        values.push_back(std::get<2>(field));
    set->AppendRecord(values);
    return GetDataSetAdapter(nullptr, set, true);
}

/// The marks of a copy in the objects' order, as "0302".
QString Marks(TDataSet& copy) {
    QString marks;
    copy.ForEachRecord([&] { marks += copy[MarkField.toString()].AsString(); });
    return marks;
}

TEST(CompareTest, MarksPairRowsByContentOrByPosition) {
    struct TCase {
        QStringView left, right;
        bool sorted;
        QStringView leftMarks, rightMarks;
    };
    const TCase cases[] = {
        {u"ABCD", u"AXCD", true, u"0300", u"0300"},
        {u"ABC", u"AC", true, u"020", u"00"},
        {u"ABC", u"AC", false, u"032", u"03"},
        // The run found first, A against A, wins: B then stands alone on both sides.
        {u"AB", u"BA", true, u"02", u"10"},
        {u"", u"AB", true, u"", u"11"},
        // The longer run ends later: the first A on the left stands alone.
        {u"AAB", u"AB", true, u"200", u"00"},
        // Three changed rows against one: the marks that the window pairs line by line.
        {u"AXYZB", u"AQB", true, u"03330", u"030"},
    };
    for (const TCase& c : cases) {
        TSSCompare comparer(ReadTableData);
        if (c.sorted)
            comparer.MarkSorted(Letters(c.left).Get(), Letters(c.right).Get(), {});
        else
            comparer.MarkRowByRow(Letters(c.left).Get(), Letters(c.right).Get(), {});
        EXPECT_EQ(Marks(comparer.LeftData()), c.leftMarks) << c.left.toString().toStdString();
        EXPECT_EQ(Marks(comparer.RightData()), c.rightMarks) << c.right.toString().toStdString();
    }
}

TEST(CompareTest, TextsSortCaseSensitivelySoThatEveryEqualPairIsFound) {
    // An order that ignored letter case would leave "б" without its partner, and mark it changed.
    TSSCompare comparer(ReadTableData);
    comparer.MarkSorted(Letters(u"абБ").Get(), Letters(u"аБб").Get(), {});
    EXPECT_EQ(Marks(comparer.LeftData()), u"002");
    EXPECT_EQ(Marks(comparer.RightData()), u"010");
}

TEST(CompareTest, AlternatingChangesAreMatchedWithoutDeepCalls) {
    QString left;
    QString right;
    for (int i = 0; i < 20000; ++i) {
        left += i % 2 ? u'x' : u'a';
        right += i % 2 ? u'y' : u'a';
    }
    TSSCompare comparer(ReadTableData);
    comparer.MarkSorted(Letters(left).Get(), Letters(right).Get(), {});
    // The equal rows are all "a": the longest run is one row, and the first found pairs the
    // first "a" of the left with the first of the right.
    const QString marks = Marks(comparer.LeftData());
    EXPECT_EQ(marks.size(), 20000);
    EXPECT_EQ(marks.left(4), u"0303");
    EXPECT_EQ(marks.count(u'0'), 10000);
}

TEST(CompareTest, EqualityFollowsTheToleranceTypesAndNamesLeftOut) {
    const auto number = [](const Variant& value) {
        return OneRow({{u"N"_s, TFieldType::Float, value}});
    };
    struct TCase {
        Ref<IUnknown> left, right;
        QString notCompared;
        bool equal;
    };
    const TCase cases[] = {
        {number(1.0), number(1.004), {}, true},
        {number(1.0), number(1.006), {}, false},
        {number(0.004), number(Variant::Null()), {}, true},
        {number(Variant::Null()), number(0.004), {}, false},
        {Letters(u"AB"), Letters(u"BA"), {}, false},
        {Letters(u"AB"), Letters(u"AB", u"k"_s), {}, true},
        {OneRow({{u"Оклад"_s, TFieldType::Integer, 5}}),
         OneRow({{u"Оклад"_s, TFieldType::Float, 5.0}}),
         {},
         false},
        {OneRow({{u"Оклад"_s, TFieldType::Integer, 5}}),
         OneRow({{u"оклад"_s, TFieldType::Float, 5.0}}), u"Оклад"_s, true},
        {OneRow({{u"Дата приема"_s, TFieldType::Integer, 1}, {u"K"_s, TFieldType::Integer, 2}}),
         OneRow({{u"Дата приема"_s, TFieldType::Integer, 9}, {u"K"_s, TFieldType::Integer, 2}}),
         u"\"Дата приема\""_s, true},
        {OneRow({{u"differencefield"_s, TFieldType::Integer, 1}, {u"K"_s, TFieldType::Integer, 2}}),
         OneRow({{u"DifferenceField"_s, TFieldType::Integer, 7}, {u"K"_s, TFieldType::Integer, 2}}),
         {},
         true},
        {{}, {}, {}, true},
        {{}, Letters(u""), {}, false},
    };
    int index = 0;
    for (const TCase& c : cases) {
        EXPECT_EQ(DataSetsEqual(ReadTableData, c.left.Get(), c.right.Get(), c.notCompared), c.equal)
            << "case " << index;
        ++index;
    }
}

TEST(CompareTest, AFieldNamedLikeAnAddedOneIsLeftOutOfTheCopy) {
    TSSCompare comparer(ReadTableData);
    const Ref<IUnknown> data = OneRow(
        {{u"RESERVERIDFIELD"_s, TFieldType::String, u"x"_s}, {u"K"_s, TFieldType::Integer, 2}});
    comparer.MarkSorted(data.Get(), data.Get(), {});
    EXPECT_EQ(comparer.LeftData().Fields().Names(),
              QStringList({u"K"_s, u"ReserverIdField"_s, u"DifferenceField"_s}));
    EXPECT_EQ(comparer.ComparedFields(), QStringList{u"K"_s});
}

TEST(CompareTest, KeySortedMarkingSortsByFieldsWhoseNamesHoldBlanksAndCommas) {
    TSSCompare comparer(ReadTableData);
    comparer.MarkSorted(Letters(u"ABC", u"Ключ, полный"_s).Get(),
                        Letters(u"ACB", u"Ключ, полный"_s).Get(), {});
    EXPECT_EQ(Marks(comparer.LeftData()), u"002");
    EXPECT_EQ(Marks(comparer.RightData()), u"010");
}

/// The staff of the sample with one row inserted near the top, one deleted further down and one
/// salary changed below both: how the second sample was made.
std::unique_ptr<TStaticSet> ChangedStaff() {
    auto staff = std::make_unique<TStaticSet>();
    TStream stream(ReadFile(test::SourcePath(u"samples/staff.dst"_s)));
    UnPackMappedData(stream, *staff);
    staff->SetRecNo(3);
    staff->Insert();
    staff->FieldByName(u"ID"_s).SetAsInteger(900);
    staff->FieldByName(u"FIO"_s).SetAsString(u"Новиков Олег Игоревич"_s);
    staff->FieldByName(u"DEPT"_s).SetAsString(u"Бухгалтерия"_s);
    staff->FieldByName(u"POST"_s).SetAsString(u"Бухгалтер"_s);
    staff->FieldByName(u"SALARY"_s).SetAsFloat(41000);
    staff->Post();
    staff->SetRecNo(11);
    staff->Delete();
    staff->SetRecNo(16);
    staff->Edit();
    TField& salary = staff->FieldByName(u"SALARY"_s);
    salary.SetAsFloat(salary.AsFloat() + 5000);
    staff->Post();
    staff->First();
    return staff;
}

/// What a line of a grid shows: its mark's colour letter (g, b, r or -) and whether it is empty.
QString LineLooks(TfCompare& window, bool left, const QString& key = u"ID"_s) {
    TStaticSet& lines = left ? window.LeftLines() : window.RightLines();
    TCoolGrid& grid = left ? window.LeftGrid() : window.RightGrid();
    QString looks;
    for (int row = 0; row < lines.RowCount(); ++row) {
        const TRecordPeek peek(lines, row);
        TDrawInfo info;
        Fire(grid.OnDrawRecord, info);
        const bool empty = lines.FieldByName(key).IsNull();
        looks += empty                                  ? u'.'
                 : info.textColor == QColor(0, 0x80, 0) ? u'g'
                 : info.textColor == QColor(0, 0, 0xFF) ? u'b'
                 : info.textColor == QColor(0xFF, 0, 0) ? u'r'
                                                        : u'-';
    }
    return looks;
}

class CompareWindowTest : public test::WindowTest {
protected:
    CompareWindowTest() {
        staff = StaticSetFromFile(test::SourcePath(u"samples/staff.dst"_s));
        changed = StaticSetFromFile(test::SourcePath(u"samples/staff-changed.dst"_s));
    }

    /// Opens the window through the viewer object and runs `act` in it.
    void ShowDifferences(int sorted, const QString& notCompared,
                         const std::function<void(TfCompare&)>& act) {
        dialogs.Handle([act](QWidget& dialog) {
            auto& window = dynamic_cast<TfCompare&>(dialog);
            act(window);
            window.reject();
        });
        MakeRef<TUlxShow>()->ShowDifferencesExcept(staff, changed, sorted, notCompared);
        EXPECT_TRUE(dialogs.IsDone());
    }

    test::TSandbox sandbox;
    Ref<IUnknown> staff;
    Ref<IUnknown> changed;
};

TEST_F(CompareWindowTest, TheSecondSampleIsTheStaffWithItsThreeChanges) {
    const Ref<TUlxShow> viewer = MakeRef<TUlxShow>();
    const std::unique_ptr<TStaticSet> expected = ChangedStaff();
    const Ref<IUnknown> made = GetDataSetAdapter(nullptr, expected.get());
    EXPECT_TRUE(viewer->IsEqual(changed, made));
    EXPECT_FALSE(viewer->IsEqual(staff, changed));
    EXPECT_TRUE(
        viewer->IsEqual(staff, StaticSetFromFile(test::SourcePath(u"samples/staff.dst"_s))));
    EXPECT_TRUE(viewer->IsEqual(nullptr, nullptr));
}

TEST_F(CompareWindowTest, KeySortedLinesColourTheThreeChangesAndStepFromOneToTheNext) {
    ShowDifferences(5, {}, [](TfCompare& window) {
        const QString left = LineLooks(window, true);
        const QString right = LineLooks(window, false);
        const int inserted = int(left.indexOf(u'.'));
        EXPECT_EQ(right[inserted], u'g');
        const int deleted = int(right.indexOf(u'.'));
        EXPECT_EQ(left[deleted], u'b');
        const int changedLine = int(left.indexOf(u'r'));
        EXPECT_EQ(right[changedLine], u'r');
        EXPECT_GT(deleted, inserted);
        EXPECT_GT(changedLine, deleted);
        EXPECT_EQ(left.count(u'-') + 3, left.size());
        EXPECT_EQ(left.count(u'.'), 1);
        EXPECT_EQ(right.count(u'.'), 1);

        std::vector<int> visited;
        for (int i = 0; i < 4; ++i) {
            Trigger(window, u"tbNext");
            visited.push_back(window.LeftLines().RecNo() - 1);
            EXPECT_EQ(window.RightLines().RecNo(), window.LeftLines().RecNo());
        }
        EXPECT_EQ(visited, (std::vector{inserted, deleted, changedLine, changedLine}));
        Trigger(window, u"tbPrev");
        EXPECT_EQ(window.LeftLines().RecNo() - 1, deleted);
    });
}

TEST_F(CompareWindowTest, ChangedRowsPairUpAndTheRestFaceEmptyLines) {
    dialogs.Handle([](QWidget& dialog) {
        auto& window = dynamic_cast<TfCompare&>(dialog);
        EXPECT_EQ(LineLooks(window, true, u"K"_s), u"-rrr-");
        EXPECT_EQ(LineLooks(window, false, u"K"_s), u"-r..-");
        window.reject();
    });
    ShowSortedDifferences(Letters(u"AXYZB"), Letters(u"AQB"), {});
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(CompareWindowTest, RowByRowLinesAreRedFromTheInsertedRowDownToTheDeletedOne) {
    ShowDifferences(0, {}, [](TfCompare& window) {
        const QString left = LineLooks(window, true);
        EXPECT_EQ(left, LineLooks(window, false));
        EXPECT_FALSE(left.contains(u'.'));
        const qsizetype first = left.indexOf(u'r');
        EXPECT_EQ(first, 2);
        EXPECT_EQ(left.mid(first, 9), u"rrrrrrrr-");
        EXPECT_EQ(left.count(u'r'), 9);
    });
}

TEST_F(CompareWindowTest, HiddenAndNotComparedColumnsHaveTheirTitleColours) {
    ShowDifferences(1, u"SALARY, \"Дата приема\""_s, [](TfCompare& window) {
        EXPECT_EQ(LineLooks(window, true).count(u'r'), 0);
        for (TCoolGrid* grid : {&window.LeftGrid(), &window.RightGrid()}) {
            for (const QString& name :
                 {u"ReserverIdField"_s, u"DifferenceField"_s, u"ReservIndexField"_s}) {
                const TGridColumn& column = *grid->Columns().ColumnByFieldName(name);
                EXPECT_TRUE(column.Options().testFlag(coHidden)) << name.toStdString();
                EXPECT_EQ(column.Title().color, QColor(0, 0x80, 0x80));
            }
            const QColor notCompared =
                grid->Columns().ColumnByFieldName(u"SALARY"_s)->Title().color;
            EXPECT_TRUE(notCompared.isValid());
            EXPECT_FALSE(grid->Columns().ColumnByFieldName(u"FIO"_s)->Title().color.isValid());
        }
        Trigger(window, u"tbAllCols");
        EXPECT_FALSE(window.RightGrid()
                         .Columns()
                         .ColumnByFieldName(u"DifferenceField"_s)
                         ->Options()
                         .testFlag(coHidden));
    });
}

TEST_F(CompareWindowTest, TheRightGridFollowsTheLeftOnesLineTopRowAndWidths) {
    ShowDifferences(1, {}, [](TfCompare& window) {
        window.resize(900, 300);
        test::Settle();
        window.LeftLines().SetRecNo(30);
        window.LeftGrid().SetTopRow(20);
        test::Settle();
        EXPECT_EQ(window.RightLines().RecNo(), 30);
        EXPECT_EQ(window.RightGrid().TopRow(), window.LeftGrid().TopRow());
        window.LeftGrid().Columns()[1].SetWidth(211);
        window.LeftGrid().Notify(gnColumnsSized);
        EXPECT_EQ(window.RightGrid().Columns()[1].Width(), 211);
        window.RightGrid().SetSelectedColumn(window.RightGrid().Columns()[2]);
        window.RightGrid().Notify(gnColumnChanged);
        EXPECT_EQ(window.LeftGrid().SelectedColumn(), &window.LeftGrid().Columns()[2]);
        bool allow = true;
        Fire(window.RightGrid().OnModifyQuery, mkEdit, allow);
        EXPECT_FALSE(allow);
    });
}

/// Fills the file dialog: keeps the first data, names the second file, types the names.
void ChooseSecond(QWidget& dialog, const QString& file, const QString& names) {
    Find<QCheckBox>(dialog, u"cbOlddataFirst").setChecked(true);
    Find<QCheckBox>(dialog, u"cbOlddataSecond").setChecked(false);
    Find<QLineEdit>(dialog, u"beSecondFile").setText(file);
    Find<QLineEdit>(dialog, u"eFieldsNotCompare").setText(names);
    dynamic_cast<QDialog&>(dialog).accept();
}

TEST_F(CompareWindowTest, LoadingAFileComparesAgainKeySortedAndABadOneKeepsBothSides) {
    const QString bad = test::WriteTempFile(u"bad.dst"_s, "1VDX");
    const QString good = test::SourcePath(u"samples/staff-changed.dst"_s);
    ShowDifferences(0, {}, [&](TfCompare& window) {
        const QString rowByRow = LineLooks(window, true);
        dialogs.Handle([&](QWidget& dialog) { ChooseSecond(dialog, bad, {}); }).ExpectMessage({});
        Trigger(window, u"tbLoadFile");
        EXPECT_EQ(LineLooks(window, true), rowByRow);

        dialogs.Handle([&](QWidget& dialog) {
            EXPECT_EQ(Find<QLineEdit>(dialog, u"beSecondFile").text(), bad);
            EXPECT_TRUE(Find<QLineEdit>(dialog, u"eFieldsNotCompare").text().isEmpty());
            EXPECT_FALSE(Find<QLineEdit>(dialog, u"beFirstFile").isEnabled());
            ChooseSecond(dialog, good, u"SALARY"_s);
        });
        Trigger(window, u"tbLoadFile");
        const QString left = LineLooks(window, true);
        EXPECT_EQ(left.count(u'r'), 0);
        EXPECT_EQ(left.count(u'.'), 1);
        EXPECT_EQ(LineLooks(window, false).count(u'.'), 1);
    });
}

TEST_F(CompareWindowTest, TheEllipsisChoosesTheFile) {
    const QString good = test::SourcePath(u"samples/staff-changed.dst"_s);
    TFileSelection selection;
    dialogs.Handle([&](QWidget& dialog) {
        Find<QCheckBox>(dialog, u"cbOlddataFirst").setChecked(true);
        dialogs.ChooseFile(good);
        Find<QToolButton>(dialog, u"btSecondFile").click();
        EXPECT_EQ(Find<QLineEdit>(dialog, u"beSecondFile").text(), good);
        dynamic_cast<QDialog&>(dialog).accept();
    });
    const auto choice = selection.Execute();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->secondFile, good);
    EXPECT_TRUE(choice->firstFile.isEmpty());

    // A dialog of the next window starts with the boxes and the names as they were left.
    TFileSelection next;
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, u"beSecondFile").text(), good);
        EXPECT_TRUE(Find<QCheckBox>(dialog, u"cbOlddataFirst").isChecked());
        EXPECT_FALSE(Find<QLineEdit>(dialog, u"beFirstFile").isEnabled());
        dynamic_cast<QDialog&>(dialog).reject();
    });
    EXPECT_FALSE(next.Execute());
}

TEST(CompareScriptTest, AScriptReadsTheSamplesAndTestsTheirEquality) {
    const test::TSandbox sandbox;
    const QString script =
        u"Равенство;\nпеременные А, Б: БезТипа;\nначало\n"
        "  А := ПрочитатьТаблицу(\"%1\");\n  Б := ПрочитатьТаблицу(\"%2\");\n"
        "  если ДанныеРавны(А, Б, \"\") тогда ВызватьОшибку(\"равны\");\n"
        "  если не ДанныеРавны(А, А, \"\") тогда ВызватьОшибку(\"сам\");\n"
        "  если не ДанныеРавны(А, ПрочитатьТаблицу(\"%1\"), \"\") тогда ВызватьОшибку(\"два\");\n"
        "  ПрочитатьТаблицу(\"%3\");\n"
        "конец.\n"_s.arg(test::SourcePath(u"samples/staff.dst"_s),
                         test::SourcePath(u"samples/staff-changed.dst"_s),
                         test::WriteTempFile(u"damaged.dst"_s, "1VDX"));
    const QString path = test::WriteTempFile(u"equal.ulx"_s, script.toUtf8());
    QProcess process;
    process.start(SuiteProgram(u"ExecUlx"_s), {path});
    process.waitForFinished(60000);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_FALSE(errors.contains(u"равны"_s) || errors.contains(u"сам"_s) ||
                 errors.contains(u"два"_s))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(u"Строка 9: Данные повреждены"_s)) << errors.toStdString();

    // Without a screen the differences cannot be shown, and say so.
    const QString shows = test::WriteTempFile(
        u"shows.ulx"_s, u"Отличия;\nначало\n  ПоказатьОтличия(ПрочитатьТаблицу(\"%1\"), "
                        "ПрочитатьТаблицу(\"%1\"), 1, \"\");\nконец.\n"_s
                            .arg(test::SourcePath(u"samples/staff.dst"_s))
                            .toUtf8());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(SuiteProgram(u"ExecUlx"_s), {shows});
    process.waitForFinished(60000);
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError())
                    .contains(u"Показать отличия нельзя: у сеанса нет экрана"_s));
}

} // namespace
} // namespace tessara::viewer
