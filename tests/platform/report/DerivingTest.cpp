#include "SampleTemplate.h"

#include <QDir>

namespace tessara::report {
namespace {

Ref<IZorTemplates> HeirOf(const QString& files) {
    const Ref heir = NewTemplates();
    heir->DeriveFromFiles(files);
    return heir;
}

TEST(Deriving, ColumnsAreInheritedInPlaceByTheirVisibility) {
    const Ref parent = SampleTemplate();
    const Ref columns = parent->Item(0)->TableInfo();
    columns->DeleteAll();
    for (int visibility = 0; visibility <= 5; ++visibility) {
        const Ref column = AddColumn(columns, u"К%1"_s.arg(visibility));
        column->SetVisibility(visibility);
        column->SetRequired(0x07);
    }
    const Ref page = HeirOf(SaveAs(parent, u"parent.sts"_s))->Item(0);

    const std::pair<int, int> expected[] = {{0, 7}, {1, 7}, {1, 0x21}, {3, 7}, {1, 0x21}, {3, 7}};
    for (int i = 0; i <= 5; ++i) {
        const Ref column = page->TableInfo()->Item(i);
        EXPECT_EQ(std::pair(column->Visibility(), column->Required()), expected[i]) << i;
        EXPECT_EQ(column->Reference(), column->Name());
    }
    EXPECT_EQ(XmlOf(page->BaseTemplate()->TableInfo()), XmlOf(columns));
    EXPECT_EQ(page->Queries()->Item(0)->Item(0)->Reference(), u"Остаток");
    EXPECT_EQ(XmlOf(page->Events()), XmlOf(parent->Item(0)->Events()));
}

TEST(Deriving, PrivateColumnsAreNeverOfferedInAnyHeir) {
    const Ref parent = SampleTemplate();
    const Ref columns = parent->Item(0)->TableInfo();
    columns->DeleteAll();
    AddColumn(columns, u"Своя"_s)->SetVisibility(ColumnVisibility::Private);
    AddColumn(columns, u"Доступная"_s)->SetVisibility(ColumnVisibility::UnusedInHeir);
    const Ref heir = HeirOf(SaveAs(parent, u"parent.sts"_s));
    const Ref grandchild = HeirOf(SaveAs(heir, u"heir.sts"_s));
    grandchild->Item(0)->TableInfo()->Add()->SetName(u"Новая"_s);

    for (const Ref<IZorTemplates>& generation : {heir, grandchild}) {
        const Ref page = generation->Item(0);
        const Ref table = page->TableInfo();
        EXPECT_EQ(table->Item(0)->Visibility(), table->Item(1)->Visibility());
        EXPECT_TRUE(page->IsPrivateToAncestor(table->Item(0)));
        EXPECT_FALSE(page->IsPrivateToAncestor(table->Item(1)));
    }
    const Ref page = grandchild->Item(0);
    EXPECT_FALSE(page->IsPrivateToAncestor(page->TableInfo()->Item(2)));
    EXPECT_FALSE(parent->Item(0)->IsPrivateToAncestor(columns->Item(0)));
}

TEST(Deriving, SavedHeirFindsItsAncestorsAfterTheFolderMoved) {
    const Ref root = SampleTemplate();
    const QString middle =
        SaveAs(HeirOf(SaveAs(root, u"old/base/root.sts"_s)), u"old/middle.sts"_s);
    const Ref heir = HeirOf(middle);
    heir->Exchange(0, 1);
    const QByteArray bytes = ReadFile(SaveAs(heir, u"old/sub/heir.sts"_s));
    ASSERT_TRUE(QDir().rename(TempPath(u"old"_s), TempPath(u"new"_s)));

    const Ref reopened = Open(TempPath(u"new/sub/heir.sts"_s));
    EXPECT_EQ(reopened->Parent()->SourceText(), TempPath(u"new/middle.sts"_s));
    EXPECT_EQ(reopened->Item(0)->BaseTemplate()->BaseTemplate()->Id(), root->Item(1)->Id());
    EXPECT_EQ(ReadFile(SaveAs(reopened, u"new/sub/again.sts"_s)), bytes);

    const Ref asText = NewTemplates();
    asText->SetText(reopened->Text());
    EXPECT_EQ(asText->Item(0)->BaseTemplate()->Ident(), u"y");
}

TEST(Deriving, HeirSavedThroughALinkedFolderFindsItsParent) {
    const Ref heir = HeirOf(SaveAs(SampleTemplate(), u"base/parent.sts"_s));
    ForceDirectories(TempPath(u"deep/er"_s));
    ASSERT_TRUE(QFile::link(TempPath(u"deep/er"_s), TempPath(u"link"_s)));
    heir->SaveToFile(TempPath(u"link/heir.sts"_s));
    EXPECT_TRUE(Open(TempPath(u"link/heir.sts"_s))->Item(0)->BaseTemplate());
}

TEST(Deriving, JoinedCopiesOfOneFileStayApart) {
    const Ref parent = SampleTemplate(u"A"_s);
    const QString first = SaveAs(parent, u"a.sts"_s);
    parent->SetIdent(u"B"_s);
    const QString second = SaveAs(parent, u"b.sts"_s);

    const Ref heir = Open(SaveAs(HeirOf(first + u"\r\n"_s + second), u"heir.sts"_s));
    ASSERT_EQ(heir->Count(), 4);
    EXPECT_EQ(heir->Item(0)->BaseTemplate()->Ident(), u"A.x");
    EXPECT_EQ(heir->Item(2)->BaseTemplate()->Ident(), u"B.x");

    heir->Item(0)->TableInfo()->DeleteAll();
    heir->Item(0)->SetParentId(heir->Parent()->Item(3)->Id());
    EXPECT_EQ(heir->Item(0)->BaseTemplate()->Ident(), u"B.y");
    EXPECT_EQ(heir->Item(0)->Ident(), u"A.x");
    EXPECT_EQ(heir->Item(0)->TableInfo()->Count(), 1);
}

TEST(Deriving, PagesNeedUniqueIdentifiers) {
    const Ref parent = SampleTemplate();
    const QString first = SaveAs(parent, u"a.sts"_s);
    const QString second = SaveAs(parent, u"b.sts"_s);
    EXPECT_EQ(ErrorOf([&] { HeirOf(first + u'\n' + second); }),
              u"В файле %1 найден неуникальный идентификатор страницы x"_s.arg(second));
    parent->Add();
    parent->SaveToFile(first);
    EXPECT_EQ(ErrorOf([&] { HeirOf(first); }),
              u"В файле %1 не задан идентификатор страницы N2"_s.arg(first));
}

TEST(Deriving, MissingParentAndCycleAreClearErrors) {
    const QString parent = SaveAs(SampleTemplate(), u"parent.sts"_s);
    const QString heir = SaveAs(HeirOf(parent), u"heir.sts"_s);
    const Ref grandchild = HeirOf(heir);
    EXPECT_THAT(ErrorOf([&] { grandchild->SaveToFile(parent); }), HasText(u"нельзя сохранить"));

    SaveFile(parent, ReadFile(SaveAs(grandchild, u"grandchild.sts"_s)));
    EXPECT_THAT(ErrorOf([&] { Open(heir); }), AllOf(HasText(u"по кругу"), HasText(parent)));
    QFile::remove(parent);
    EXPECT_EQ(ErrorOf([&] { Open(heir); }),
              u"Не найден родительский шаблон \"%1\" шаблона \"%2\""_s.arg(parent, heir));
}

TEST(Deriving, HeirOpensWhenItsParentPageIsGone) {
    const Ref parent = SampleTemplate();
    const QString heir = SaveAs(HeirOf(SaveAs(parent, u"parent.sts"_s)), u"heir.sts"_s);
    parent->Delete(0);
    parent->Item(0)->SetIdent(u"переименована"_s);
    SaveAs(parent, u"parent.sts"_s);

    const Ref reopened = Open(heir);
    EXPECT_FALSE(reopened->Item(0)->BaseTemplate());
    EXPECT_EQ(reopened->Item(1)->BaseTemplate()->Ident(), u"переименована");
}

} // namespace
} // namespace tessara::report
