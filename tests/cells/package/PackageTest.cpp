#include "cells/package/Package.h"
#include "cells/support/CellBuilding.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "support/Sandbox.h"

#include <QtEndian>

#include <gmock/gmock.h>

namespace tessara::cells::test {
namespace {

using namespace tessara::test;

class PackageTest : public ::testing::Test {
protected:
    PackageTest() {
        MakeGrid(first, 2, 2);
        Fill(At(first, 0, 0), u"Итог"_s, u"12,5"_s);
        MakeGrid(second, 3, 2);
        At(second, 2, 0).SetFormula(u"Первый.Итог*2"_s);
        first.Root().SetName(u"Первый"_s);
    }

    QByteArray Bytes(const QString& firstName = u"/отчеты/первый.cll"_s) {
        const TPackageItem items[] = {{{firstName, QRect(-5, 10, 300, 200)}, &first},
                                      {{u"второй.cll"_s, QRect(40, 50, 600, 400)}, &second}};
        return PackageBytes(items);
    }

    /// Reads into fresh documents, which it keeps with their entries even when reading fails.
    int Read(const QByteArray& bytes) {
        return ReadPackage(bytes, [this](const TPackageEntry& entry) -> TCellDocument& {
            entries.push_back(entry);
            return *documents.emplace_back(std::make_unique<TCellDocument>());
        });
    }

    static void ExpectError(const std::function<void()>& action, const QString& part) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().contains(part)) << error.Message().toStdString();
        }
    }

    TSandbox sandbox;
    TCellDocument first;
    TCellDocument second;
    std::vector<TPackageEntry> entries;
    std::vector<std::unique_ptr<TCellDocument>> documents;
};

TEST_F(PackageTest, DocumentsComeBackInOrderWithNamesAndWindows) {
    const QString fileName = TempPath(u"пакет.pcl"_s);
    const TPackageItem items[] = {{{u"/отчеты/первый.cll"_s, QRect(-5, 10, 300, 200)}, &first},
                                  {{u"второй.cll"_s, QRect(40, 50, 600, 400)}, &second}};
    WritePackage(fileName, items);
    ASSERT_EQ(Read(ReadFile(fileName)), 2);
    EXPECT_EQ(entries[0].Name, u"первый.cll");
    EXPECT_EQ(entries[0].Window, QRect(-5, 10, 300, 200));
    EXPECT_EQ(entries[1].Window, QRect(40, 50, 600, 400));
    EXPECT_EQ(GetText(At(*documents[0], 0, 0)), u"12,5");
    EXPECT_EQ(At(*documents[1], 2, 0).Formula(), u"Первый.Итог*2");

    entries.clear();
    EXPECT_EQ(Read(PackageBytes({})), 0);
    EXPECT_TRUE(entries.empty());
}

TEST_F(PackageTest, FolderPartsOfStoredNamesAreDropped) {
    Read(Bytes(u"../../x.cll"_s));
    EXPECT_EQ(entries[0].Name, u"x.cll");
    // Written by another program, with the folder in the file.
    QByteArray bytes = Bytes();
    const QByteArray evil = "..\\..\\evil.cll";
    bytes.replace(8, 4 + qFromLittleEndian<qint32>(bytes.constData() + 8), QByteArray(4, 0) + evil);
    qToLittleEndian(static_cast<qint32>(evil.size()), bytes.data() + 8);
    entries.clear();
    Read(bytes);
    EXPECT_EQ(entries[0].Name, u"evil.cll");
}

TEST_F(PackageTest, DamageStopsTheReadingAndKeepsWhatCameBefore) {
    const QByteArray good = Bytes();
    ExpectError([&] { Read(QByteArray("PK\3\4") + good.mid(4)); },
                u"Файл несоответствует формату"_s);
    EXPECT_TRUE(entries.empty()) << "nothing was opened for a wrong signature";

    const qsizetype secondEntry = 8 + 4 + 10 + 16 + first.SaveToStream().size();
    struct Case {
        qint32 nameLength;
        QString error;
    };
    for (const Case& test :
         {Case{-1, u"неверная длина имени"_s}, Case{1 << 30, u"неверная длина имени"_s}}) {
        QByteArray bytes = good;
        qToLittleEndian(test.nameLength, bytes.data() + secondEntry);
        entries.clear();
        documents.clear();
        ExpectError([&] { Read(bytes); }, test.error);
        ASSERT_EQ(entries.size(), 1U);
        EXPECT_EQ(GetText(At(*documents[0], 0, 0)), u"12,5");
    }

    // A document cut short.
    entries.clear();
    ExpectError([&] { Read(good.first(secondEntry + 40)); }, u"не прочитан"_s);
    EXPECT_EQ(entries.size(), 2U);
    ExpectError([&] { Read(good.first(6)); }, u"Пакет поврежден в позиции 4"_s);
}

TEST_F(PackageTest, AWindowFarOffEveryScreenIsCutToNumbersItsCornersCanHold) {
    // Its left edge and width, added, would not fit in an integer.
    const QByteArray bytes = ReadFile(SourcePath(u"tests/cells/package/fixtures/far-window.pcl"_s));
    ExpectError([&] { Read(bytes); }, u"не прочитан"_s);
    ASSERT_EQ(entries.size(), 1U);
    const QRect& window = entries[0].Window;
    EXPECT_GT(window.right(), window.left());
    EXPECT_GT(window.bottom(), window.top());
    // What is written back reads as the same window.
    entries.clear();
    const TPackageItem item[] = {{{u"а.cll"_s, window}, &first}};
    Read(PackageBytes(item));
    EXPECT_EQ(entries[0].Window, window);
}

TEST_F(PackageTest, AFailedWriteLeavesTheOldPackage) {
    const QString fileName = TempPath(u"пакет.pcl"_s);
    const TPackageItem one[] = {{{u"первый.cll"_s, {}}, &first}};
    WritePackage(fileName, one);
    const QByteArray old = ReadFile(fileName);
    const TPackageItem foreign[] = {{{u"日本.cll"_s, {}}, &first}};
    EXPECT_THROW(WritePackage(fileName, foreign), Exception);
    {
        const TFullDisk full(100);
        EXPECT_THROW(WritePackage(fileName, one), Exception);
    }
    EXPECT_EQ(ReadFile(fileName), old);
}

} // namespace
} // namespace tessara::cells::test
