#include "DocumentTest.h"
#include "cells/model/CellInterface.h"
#include "cells/model/Root.h"

namespace tessara::cells::test {
namespace {

using InterfaceTest = DocumentTest;

/// The cell in the middle of the grid, as outside code reaches it.
Ref<ICell> Middle(TCellDocument& document) {
    return CellInterface(document.Root())->GetCell(1)->GetCell(1);
}

TEST_F(InterfaceTest, WhatIsSetThroughTheInterfaceIsSavedWithTheDocument) {
    {
        const Ref<ICell> cell = Middle(document);
        cell->SetName(u"Цена"_s);
        cell->SetText(u"12,5"_s);
        cell->SetFormat(u"<*> руб."_s);
        cell->SetTab(u"закладка"_s);
        cell->SetTitle(u"Заголовок"_s);
        cell->SetTag(7);
        cell->SetEditMask(u"999"_s);
        cell->IncludeOutLines(1 << 15); // the choices are kept with a list only
        cell->SetPickList(u"один,\"два три\""_s);
        cell->SetColor(0x00FF80);
        cell->SetFontProperty(ICell::fiName, u"Arial"_s);
        cell->SetFontProperty(ICell::fiSize, 14);
        cell->SetFontProperty(ICell::fiStyle, ICell::fsBold | ICell::fsUnderline);
        cell->SetFontProperty(ICell::fiColor, 0x0000FF);
        cell->SetBorderType(ICell::sdBottom, ICell::btSolid3);
        cell->SetBorderColor(ICell::sdBottom, 0xFF0000);
        cell->ExcludeOutLines(ICell::olTop | ICell::olLeft);
        cell->SetStretch(false);
        cell->SetHorzAlignment(2);
        cell->SetVertAlignment(1);
    }
    EXPECT_TRUE(document.Modified());
    Reopen();
    const Ref<ICell> cell = Middle(document);
    EXPECT_EQ(cell->GetName(), u"Цена");
    EXPECT_EQ(cell->GetEditValue(), u"12,5");
    EXPECT_EQ(cell->GetText(), u"12,5 руб.");
    EXPECT_EQ(cell->GetAsFloat(), 12.5);
    EXPECT_EQ(cell->GetTab(), u"закладка");
    EXPECT_EQ(cell->GetTitle(), u"Заголовок");
    EXPECT_EQ(cell->GetTag(), 7);
    EXPECT_EQ(cell->GetEditMask(), u"999");
    EXPECT_EQ(cell->GetPickList(), u"один,\"два три\"");
    EXPECT_EQ(cell->GetColor(), 0x00FF80);
    EXPECT_EQ(cell->GetFontProperty(ICell::fiName).ToString(), u"Arial");
    EXPECT_EQ(cell->GetFontProperty(ICell::fiSize).ToInt(), 14);
    EXPECT_EQ(cell->GetFontProperty(ICell::fiStyle).ToInt(), ICell::fsBold | ICell::fsUnderline);
    EXPECT_EQ(cell->GetFontProperty(ICell::fiColor).ToInt(), 0x0000FF);
    EXPECT_EQ(cell->GetBorderType(ICell::sdBottom), ICell::btSolid3);
    EXPECT_EQ(cell->GetBorderColor(ICell::sdBottom), 0xFF0000);
    EXPECT_EQ(cell->GetOutLines() & 0x1F, ICell::olRight | ICell::olBottom);
    EXPECT_FALSE(cell->GetStretch());
    EXPECT_EQ(cell->GetHorzAlignment(), 2);
    EXPECT_EQ(cell->GetVertAlignment(), 1);
    EXPECT_EQ(CellInterface(document.Root())->CellByTab(u"ЗАКЛАДКА"_s)->GetName(), u"Цена");
}

TEST_F(InterfaceTest, ValuesOutsideTheirRangeChangeNothing) {
    const Ref<ICell> root = CellInterface(document.Root());
    const Ref<ICell> cell = Middle(document);
    const int outLines = cell->GetOutLines();
    document.SetModified(false);
    root->SetOrientation(2);
    cell->SetHorzAlignment(3);
    cell->SetVertAlignment(-1);
    cell->SetBorderType(4, ICell::btSolid2);
    cell->SetBorderType(ICell::sdLeft, ICell::btOther);
    cell->SetBorderColor(-1, 0xFF);
    cell->SetFontProperty(3, u"Arial"_s);
    cell->SetOutType(99);
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(root->GetOrientation(), 1);
    EXPECT_EQ(cell->GetOutLines(), outLines);
    EXPECT_EQ(cell->GetBorderType(ICell::sdLeft), ICell::btSolid);
    EXPECT_EQ(ErrorOf([&] { root->CellByTab(u"нет"_s); }),
              u"Ячейка с закладкой \"нет\" не найдена");
    EXPECT_FALSE(root->FindByTab(u"нет"_s));
}

TEST_F(InterfaceTest, NeighboursAndEdgesMatchTheTree) {
    const Ref<ICell> root = CellInterface(document.Root());
    const Ref<ICell> row = root->GetCell(1);
    const Ref<ICell> cell = row->GetCell(1);
    EXPECT_EQ(cell->GetParent()->GetTop(), row->GetTop());
    EXPECT_EQ(cell->GetPrior()->GetRight(), cell->GetLeft());
    EXPECT_EQ(cell->GetNext()->GetLeft(), cell->GetRight());
    EXPECT_EQ(row->GetFirstChild()->GetLeft(), row->GetFirstCell()->GetLeft());
    EXPECT_EQ(row->GetLastChild()->GetRight(), row->GetRight());
    EXPECT_FALSE(row->GetLastChild()->GetNext());
    EXPECT_FALSE(root->GetParent());
    EXPECT_EQ(cell->GetRoot()->GetCellCount(), 3);
    EXPECT_EQ(root->GetExtent(), root->GetHeight());
    EXPECT_EQ(row->GetExtent(), row->GetWidth());
    EXPECT_FALSE(root->InsertCellAfter());

    const Ref<ICell> copy = row->InsertCellAfter();
    ASSERT_TRUE(copy);
    EXPECT_EQ(root->GetCellCount(), 4);
    EXPECT_EQ(copy->GetTop(), row->GetBottom());
    EXPECT_EQ(copy->GetCellCount(), 3);
    copy->GetCell(0)->SetOrientation(0);
    const Ref<ICell> half = copy->GetCell(0)->SplitAt(ColumnWidth / 2);
    EXPECT_EQ(copy->GetCell(0)->GetCellCount(), 2);
    EXPECT_EQ(half->GetLeft(), ColumnWidth / 2);
}

TEST_F(InterfaceTest, ARemovedCellLivesAsLongAsItsInterface) {
    const Ref<ICell> root = CellInterface(document.Root());
    Ref<ICell> removed = root->GetCell(0)->GetCell(0);
    removed->SetName(u"Первая"_s);
    const Ref<ICell> next = removed->Remove(true);
    EXPECT_EQ(root->GetCell(0)->GetCellCount(), 2);
    EXPECT_EQ(next->GetLeft(), 0);
    EXPECT_EQ(removed->GetName(), u"Первая");
    EXPECT_FALSE(removed->GetParent());
    EXPECT_FALSE(document.FindCell(u"Первая"_s));
    removed = nullptr; // frees the cell; the sanitizer checks that nothing leaks

    // A root that is released stays with its document.
    const Ref<ICell> alone = CellInterface(document.Root())->Remove(false);
    EXPECT_EQ(alone->GetCellCount(), 3);
    EXPECT_EQ(&document.Root(), document.Root().Root());
}

TEST_F(InterfaceTest, StructureUpdatesPairUpAndHoldBackChanges) {
    int changes = 0;
    document.OnChange = [&] { ++changes; };
    const Ref<ICell> root = CellInterface(document.Root());
    root->EndStructureUpdate(); // one that was never begun is ignored
    root->BeginStructureUpdate();
    root->GetCell(0)->SetText(u"1"_s);
    root->GetCell(1)->SetText(u"2"_s);
    EXPECT_EQ(changes, 0);
    root->EndStructureUpdate();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(document.IsUpdating());
}

} // namespace
} // namespace tessara::cells::test
