#include "cells/package/Package.h"
#include "cells/print/CellReport.h"
#include "cells/print/CellResource.h"
#include "cells/support/CellBuilding.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace tessara::cells::test {
namespace {

using namespace tessara::test;
using ::testing::ElementsAre;

class ResourceTest : public ::testing::Test {
protected:
    ResourceTest() {
        MakeGrid(source, 2, 2);
        Fill(At(source, 0, 0), u"Сумма"_s, u"42"_s);
        source.SaveToFile(documentFile);
    }

    TSandbox sandbox;
    QString documentFile = TempPath(u"документ.cll"_s);
    TCellDocument source;
    TCellResource resource;
};

TEST_F(ResourceTest, NamesAreKeptOnceAndInOrder) {
    resource.LoadResourceDocument(u"Счет"_s, documentFile);
    resource.LoadResourceDocument(u"акт"_s, {});
    resource.LoadResourceDocument(u"СЧЕТ"_s, documentFile);
    EXPECT_THAT(resource.Names(), ElementsAre(u"акт", u"Счет"));
    EXPECT_EQ(GetText(At(*resource.Find(u"счет"_s), 0, 0)), u"42");
    EXPECT_EQ(ErrorOf([&] { resource.LoadResourceDocument(u"Нет"_s, TempPath(u"нет.cll"_s)); }),
              u"Файл \"%1\" не найден"_s.arg(TempPath(u"нет.cll"_s)));

    // A file that is no document raises, and adds nothing.
    const QString broken = WriteTempFile(u"битый.cll"_s, "not a document");
    EXPECT_FALSE(ErrorOf([&] { resource.LoadResourceDocument(u"Битый"_s, broken); }).isEmpty());
    EXPECT_EQ(resource.Count(), 2);
}

TEST_F(ResourceTest, PackagesRoundTripAndAWrongFileKeepsTheList) {
    resource.LoadResourceDocument(u"Счет"_s, documentFile);
    resource.LoadResourceDocument(u"Акт"_s, documentFile);
    const QString package = TempPath(u"ресурсы.pcl"_s);
    resource.SaveResourcePackage(package);

    int read = 0;
    ReadPackage(ReadFile(package), [&](const TPackageEntry& entry) -> TCellDocument& {
        EXPECT_EQ(entry.Window, ResourceWindow);
        ++read;
        return source;
    });
    EXPECT_EQ(read, 2);

    TCellResource other;
    other.LoadResourcePackage(package);
    EXPECT_THAT(other.Names(), ElementsAre(u"Акт", u"Счет"));
    EXPECT_EQ(GetText(At(*other.Find(u"Акт"_s), 0, 0)), u"42");

    EXPECT_EQ(ErrorOf([&] { other.LoadResourcePackage(documentFile); }),
              u"Файл несоответствует формату");
    EXPECT_EQ(other.Count(), 2) << "the list stays as it was";
    const QByteArray whole = ReadFile(package);
    const QString cut = WriteTempFile(u"обрезан.pcl"_s, whole.first(whole.size() - 20));
    EXPECT_FALSE(ErrorOf([&] { other.LoadResourcePackage(cut); }).isEmpty());
    EXPECT_THAT(other.Names(), ElementsAre(u"Акт")) << "what was read before the damage";

    // Damage in the name of the second entry keeps the first document whole.
    const std::vector<TPackageItem> items{{{u"Акт"_s, ResourceWindow}, &source},
                                          {{u"Счет"_s, ResourceWindow}, &source}};
    QByteArray bytes = PackageBytes(items);
    const qsizetype second = 8 + 4 + 3 + 16 + source.SaveToStream().size();
    bytes.replace(second, 4, QByteArray("\xff\xff\xff\x7f", 4));
    TCellResource third;
    EXPECT_TRUE(ErrorOf([&] {
                    third.LoadResourcePackage(WriteTempFile(u"имя.pcl"_s, bytes));
                }).contains(u"длина имени"_s));
    ASSERT_THAT(third.Names(), ElementsAre(u"Акт"));
    EXPECT_EQ(GetText(At(*third.Find(u"Акт"_s), 0, 0)), u"42");
}

TEST_F(ResourceTest, OtherProgramsReachTheReportsDocumentsThroughItsInterface) {
    TCellReport report;
    const Ref<ICellResources> resources = report.ResourceInterface();
    resources->LoadResourceDocument(u"Счет"_s, documentFile);
    const QString package = TempPath(u"через интерфейс.pcl"_s);
    resources->SaveResourcePackage(package);
    report.Resource().Clear();
    resources->LoadResourcePackage(package);
    EXPECT_THAT(resources->Names(), ElementsAre(u"Счет"));
    EXPECT_EQ(GetText(At(*report.Resource().Find(u"Счет"_s), 0, 0)), u"42");
    EXPECT_EQ(ErrorOf([&] { resources->LoadResourcePackage(TempPath(u"нет.pcl"_s)); }),
              u"Файл \"%1\" не найден"_s.arg(TempPath(u"нет.pcl"_s)));
}

} // namespace
} // namespace tessara::cells::test
