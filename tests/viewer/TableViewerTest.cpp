#include "framework/adapters/Adapters.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/XlsFile.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "viewer/GroupHelper.h"
#include "viewer/ShowStaticSet.h"
#include "viewer/StaticSetProperties.h"
#include "viewer/UlxShow.h"

#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QThread>

namespace tessara::viewer {
namespace {

using test::Find;
using test::Press;
using test::Trigger;

/// A script's static set of staff, as scripts hand it to the viewer.
class TableViewerTest : public test::WindowTest {
protected:
    TableViewerTest() {
        staff.AddField(u"ID"_s, TFieldType::Integer);
        staff.AddField(u"DEPT"_s, TFieldType::String, 40).SetDisplayLabel(u"Подразделение"_s);
        TField& salary = staff.AddField(u"SALARY"_s, TFieldType::Float);
        salary.SetDisplayLabel(u"Оклад"_s);
        staff.Open();
        const QString depts[] = {u"Склад"_s, u"Бухгалтерия"_s, u"Склад"_s,
                                 u"Цех"_s,   u"Бухгалтерия"_s, u"Склад"_s};
        for (int i = 0; i < 6; ++i)
            staff.AppendRecord({i + 1, depts[i], 100.0 * (i + 1)});
        adapter = GetDataSetAdapter(nullptr, &staff, 0);
    }

    QString CountText(const QWidget& window) { return Find<QLabel>(window, u"lbCount").text(); }

    void GroupAndFilter(TFShowStaticSet& window) {
        window.Grid().Order().SetGroupedColumns({u"DEPT"_s});
        dialogs.Enter(u"SALARY > 150"_s);
        Trigger(window, u"tbFilter");
    }

    TStaticSet staff;
    Ref<IAbstractDataSet> adapter;
    test::TSandbox sandbox;
};

TEST_F(TableViewerTest, TheScriptStaysOnItsRecordAndKeepsItsUnpostedEdit) {
    staff.SetRecNo(5);
    staff.Edit();
    staff[u"DEPT"_s].SetAsString(u"Новый"_s);
    dialogs.Handle([](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), u"Данные таблицы");
        EXPECT_EQ(Find<QLabel>(window, u"lbCount").text(), u"6");
        Press(window, u"Escape");
    });
    ShowObjectInViewer(adapter);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(staff.RecNo(), 5);
    EXPECT_TRUE(staff.IsEditing());
    EXPECT_EQ(staff[u"DEPT"_s].AsString(), u"Новый");
}

TEST_F(TableViewerTest, FilteringAsksForTheTextAndRaisingTheButtonShowsAllAgain) {
    TFShowStaticSet window;
    window.LoadObject(adapter);
    dialogs.Enter(u"SALARY > 350"_s);
    Trigger(window, u"tbFilter");
    EXPECT_EQ(CountText(window), u"3");
    EXPECT_EQ(window.findChild<QAction*>(u"tbFilter"_s)->toolTip(), u"Отменить фильтр");
    Trigger(window, u"tbFilter");
    EXPECT_EQ(CountText(window), u"6");
    dialogs.Cancel();
    Trigger(window, u"tbFilter");
    EXPECT_FALSE(window.findChild<QAction*>(u"tbFilter"_s)->isChecked());
    dialogs.Enter(u"SALARY >"_s).ExpectMessage({});
    Trigger(window, u"tbFilter");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(window.findChild<QAction*>(u"tbFilter"_s)->isChecked());
    EXPECT_EQ(CountText(window), u"6");
}

TEST_F(TableViewerTest, AFilterSwitchedOffStaysOffWhenTheDataAreGrouped) {
    TFShowStaticSet window;
    window.LoadObject(adapter);
    const TDataSet& shown = *window.Grid().DataSet();
    const auto groups = [&] {
        int rows = 0;
        shown.ForEachRecord([&] { rows += shown[u"ID"_s].IsNull(); });
        return rows;
    };
    dialogs.Enter(u"DEPT = 'Цех'"_s);
    Trigger(window, u"tbFilter");
    Trigger(window, u"tbFilter");
    window.Grid().Order().SetGroupedColumns({u"DEPT"_s});
    EXPECT_EQ(groups(), 3);
    // Switched on again, the text offered is the last one, and it applies under the grouping.
    QString offered;
    dialogs.Handle([&](QWidget& dialog) {
        offered = Find<QLineEdit>(dialog, u"edValue").text();
        Trigger(dialog, u"btOk");
    });
    Trigger(window, u"tbFilter");
    EXPECT_EQ(offered, u"DEPT = 'Цех'");
    EXPECT_EQ(groups(), 1);
    Trigger(window, u"tbFilter");
    EXPECT_EQ(groups(), 3);
}

TEST_F(TableViewerTest, SavingWhileGroupedWritesTheFilteredDataRowsWithTheirOwnFields) {
    TFShowStaticSet window;
    window.LoadObject(adapter);
    GroupAndFilter(window);
    const QString path = test::TempPath(u"staff.dst"_s);
    dialogs.ChooseFile(path).ExpectMessage(u"Данные успешно сохранены"_s);
    Trigger(window, u"tbSave");
    ASSERT_TRUE(dialogs.IsDone());
    TStream stream(ReadFile(path));
    TStaticSet saved;
    UnPackMappedData(stream, saved);
    EXPECT_EQ(saved.FieldCount(), 3);
    EXPECT_EQ(saved.RecordCount(), 5);
}

TEST_F(TableViewerTest, TheSpreadsheetFilterWritesAnXlsAndKeepsAnUpperCaseExtension) {
    TFShowStaticSet window;
    window.LoadObject(adapter);
    GroupAndFilter(window);
    const QString typed = test::TempPath(u"out.dst"_s);
    dialogs.ChooseFile(typed, u"Файлы Excel (*.xls)"_s).ExpectMessage(u"успешно"_s);
    Trigger(window, u"tbSave");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(FileExists(typed));
    const auto book = workbook::LoadXlsFile(test::TempPath(u"out.xls"_s));
    const workbook::TSheet& sheet = book->Sheet(1);
    EXPECT_EQ(sheet.Value({2, 3}), workbook::TCellValue(u"Подразделение"_s));
    EXPECT_EQ(sheet.Value({3, 4}), workbook::TCellValue(u"SALARY"_s));
    // Five data rows from row 4, in the groups' order, and no group row among them.
    EXPECT_EQ(sheet.Value({4, 4}), workbook::TCellValue(200.0));
    EXPECT_EQ(sheet.Value({7, 3}), workbook::TCellValue(u"Склад"_s));
    EXPECT_EQ(sheet.Value({9, 4}), workbook::TCellValue());

    const QString upper = test::TempPath(u"second.XLS"_s);
    dialogs.ChooseFile(upper, u"Файлы Excel (*.xls)"_s).ExpectMessage(u"успешно"_s);
    Trigger(window, u"tbSave");
    EXPECT_TRUE(QFile::exists(upper));
    EXPECT_FALSE(QFile::exists(test::TempPath(u"second.xls"_s)));
}

TEST_F(TableViewerTest, AChangedNameAsksBeforeReplacingAFile) {
    TFShowStaticSet window;
    window.LoadObject(adapter);
    const QString existing = test::WriteTempFile(u"kept.xls"_s, "old");
    dialogs.ChooseFile(test::TempPath(u"kept.dst"_s), u"Файлы Excel (*.xls)"_s)
        .Answer(Button::No, u"kept.xls"_s);
    Trigger(window, u"tbSave");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ReadFile(existing), "old");
}

TEST_F(TableViewerTest, ACancelledOrFailedSaveIsToldAndTheWindowStays) {
    TFShowStaticSet window;
    window.LoadObject(adapter);
    dialogs.CancelFileDialog().ExpectMessage(u"Сохранение отменено пользователем"_s);
    Trigger(window, u"tbSave");
    dialogs.ChooseFile(test::TempPath(u"missing/folder/x.dst"_s))
        .ExpectMessage(u"Произошла ошибка во время сохранения данных в файл:"_s);
    Trigger(window, u"tbSave");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(TableViewerTest, SumsOfSelectedGroupRowsAddUpTheirGroups) {
    TFShowStaticSet window;
    window.LoadObject(adapter);
    window.Grid().Order().SetGroupedColumns({u"DEPT"_s});
    // Бухгалтерия (200 + 500) and Склад (100 + 300 + 600).
    window.Data().SetRecNo(1);
    window.Grid().Selection().SetCurrent(true);
    window.Data().SetRecNo(2);
    window.Grid().Selection().SetCurrent(true);
    dialogs.Handle([](QWidget& shown) {
        EXPECT_EQ(shown.windowTitle(), u"Коллекция");
        const TProperty* row =
            Find<TObjectInspector>(shown, u"oiPropCollection").FindProp(u"Оклад"_s);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Value(), u"1\u00A0700");
        Press(shown, u"Escape");
    });
    Trigger(window, u"tbCalcSum");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(TableViewerTest, SumsAddUpNumbersOnlyAndLeaveDatesAndFlagsOut) {
    TStaticSet hired;
    hired.AddField(u"ID"_s, TFieldType::Integer);
    hired.AddField(u"HIRED"_s, TFieldType::Date);
    hired.AddField(u"ACTIVE"_s, TFieldType::Boolean);
    hired.AddField(u"SALARY"_s, TFieldType::Float);
    hired.Open();
    hired.AppendRecord({1, {}, true, 10.0});
    hired.AppendRecord({2, {}, false, 20.0});
    for (int recNo : {1, 2}) {
        hired.SetRecNo(recNo);
        hired.Edit();
        hired[u"HIRED"_s].SetAsString(u"0%1.03.2024"_s.arg(recNo));
        hired.Post();
    }
    TFShowStaticSet window;
    window.LoadObject(GetDataSetAdapter(nullptr, &hired, 0));
    for (int recNo : {1, 2}) {
        window.Data().SetRecNo(recNo);
        window.Grid().Selection().SetCurrent(true);
    }
    dialogs.Handle([](QWidget& shown) {
        const auto& rows = Find<TObjectInspector>(shown, u"oiPropCollection");
        ASSERT_TRUE(rows.FindProp(u"SALARY"_s));
        EXPECT_EQ(rows.FindProp(u"SALARY"_s)->Value(), u"30");
        ASSERT_TRUE(rows.FindProp(u"ID"_s));
        EXPECT_EQ(rows.FindProp(u"ID"_s)->Value(), u"3");
        EXPECT_FALSE(rows.FindProp(u"HIRED"_s));
        EXPECT_FALSE(rows.FindProp(u"ACTIVE"_s));
        Press(shown, u"Escape");
    });
    Trigger(window, u"tbCalcSum");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(TableViewerTest, ExportOpensTheSheetInTheSpreadsheetProgramAtOnce) {
    const QString copy = test::TempPath(u"opened.xls"_s);
    const QString program = test::WriteTempFile(
        u"sheet-program"_s, u"#!/bin/sh\ncp \"$1\" \"%1\"\n"_s.arg(copy).toUtf8());
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TSettings spreadsheet(u"Software\\tovena\\Tessara\\Spreadsheet"_s);
    spreadsheet.WriteString(u"Program"_s, program);
    TFShowStaticSet window;
    window.LoadObject(adapter);
    Trigger(window, u"tbExportToExcel");
    for (int waited = 0; !QFile::exists(copy) && waited < 100; ++waited)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(copy));
    QThread::msleep(100);
    const auto book = workbook::LoadXlsFile(copy);
    EXPECT_EQ(book->Sheet(1).Value({9, 4}), workbook::TCellValue(600.0));

    spreadsheet.WriteString(u"Program"_s, test::TempPath(u"none"_s));
    dialogs.ExpectMessage(u"Для работы необходим Excel"_s);
    Trigger(window, u"tbExportToExcel");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(TableViewerTest, MasksHideAndComeBackAndTitlesShowFieldNames) {
    staff[u"SALARY"_s].SetDisplayFormat(u"0.000"_s);
    TFShowStaticSet window;
    window.LoadObject(adapter);
    TField& salary = window.Data()[u"SALARY"_s];
    EXPECT_EQ(salary.DisplayText(), u"100,000");
    Trigger(window, u"tbHideMask");
    EXPECT_EQ(salary.DisplayText(), u"100");
    Trigger(window, u"tbHideMask");
    EXPECT_EQ(salary.DisplayText(), u"100,000");
    TGridColumn& column = *window.Grid().Columns().ColumnByFieldName(u"SALARY"_s);
    EXPECT_EQ(column.Caption(), u"Оклад");
    Trigger(window, u"tbShowFieldNames");
    EXPECT_EQ(column.Caption(), u"SALARY");
    Trigger(window, u"tbShowFieldNames");
    EXPECT_EQ(column.Caption(), u"Оклад");
}

TEST_F(TableViewerTest, TooManyRowsForASheetAreRefusedAndNothingIsWritten) {
    staff.Close();
    staff.Open();
    staff.LoadRecords([n = 0]() mutable { return n++ < 65532; });
    TFShowStaticSet window;
    window.LoadObject(adapter);
    const QString path = test::TempPath(u"big.xls"_s);
    dialogs.ChooseFile(path, u"Файлы Excel (*.xls)"_s)
        .ExpectMessage(u"Невозможно вывести 65532 строк"_s);
    Trigger(window, u"tbSave");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(FileExists(path));
}

TEST_F(TableViewerTest, StatisticsListTheSetAndItsFieldsAndFindNamesFirst) {
    staff.First();
    staff.Edit();
    staff[u"SALARY"_s].Clear();
    staff.Post();
    const Ref<IStaticSet> set = As<IStaticSet>(adapter);
    TfStaticSetProperties window;
    window.Fill(set);
    TObjectInspector& rows = window.Inspector();
    EXPECT_EQ(rows.PropByTab(u"RecordCount"_s).Value(), u"6");
    EXPECT_EQ(rows.PropByTab(u"SALARY.Value"_s).Value(), u"[NULL]");
    EXPECT_EQ(rows.PropByTab(u"SALARY.DataType"_s).Value(), u"ftFloat");
    EXPECT_EQ(rows.PropByTab(u"DEPT.FieldType"_s).Value(), u"ft_String");
    window.show();
    dialogs.Enter(u"id"_s);
    Press(rows, u"Ctrl+F");
    ASSERT_TRUE(rows.Current());
    EXPECT_EQ(rows.Current()->Tab(), u"ID");
    dialogs.Enter(u"склад"_s);
    Press(rows, u"Ctrl+F");
    EXPECT_EQ(rows.Current()->Tab(), u"DEPT.DisplayText");
    dialogs.Enter(u"нет такого"_s).ExpectMessage(u"Значение не найдено"_s);
    Press(rows, u"Ctrl+F");
    EXPECT_EQ(rows.Current()->Tab(), u"DEPT.DisplayText");
}

TEST_F(TableViewerTest, ShowDstShowsATableAndTellsMissingAndDamagedFiles) {
    EXPECT_EQ(ShowDstFile(test::TempPath(u"none.dst"_s)), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    const QString damaged = test::WriteTempFile(u"bad.dst"_s, "not a table");
    dialogs.ExpectMessage({});
    EXPECT_EQ(ShowDstFile(damaged), int(HResult::Fail));
    EXPECT_TRUE(dialogs.IsDone());
    dialogs.Handle([](QWidget& window) {
        EXPECT_EQ(Find<QLabel>(window, u"lbCount").text(), u"200");
        Press(window, u"Escape");
    });
    EXPECT_EQ(ShowDstFile(test::SourcePath(u"samples/staff.dst"_s)), 0);
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(TableViewerTest, SavingAShownFileStartsInItsFolder) {
    const QString shownFile = test::WriteTempFile(
        u"данные/staff.dst"_s, ReadFile(test::SourcePath(u"samples/staff.dst"_s)));
    QString shown;
    dialogs
        .Handle([](QWidget& window) {
            Trigger(window, u"tbSave");
            Press(window, u"Escape");
        })
        .NoteFolder(shown)
        .ExpectMessage(u"Сохранение отменено"_s);
    EXPECT_EQ(ShowDstFile(shownFile), 0);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(shown, QFileInfo(shownFile).absolutePath());
}

} // namespace
} // namespace tessara::viewer
