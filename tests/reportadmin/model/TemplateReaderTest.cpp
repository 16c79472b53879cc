#include "reportadmin/model/TemplateReader.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Xml.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace tessara::reportadmin {
namespace {

void AddColumn(const Ref<ITableInfoX>& table, const QString& name, const QString& category) {
    const Ref<IColumnInfoX> column = table->Add();
    column->SetName(name);
    column->SetCategory(category);
}

class TemplateReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.path() + u"/Шаблоны"_s;
        QDir().mkpath(root + u"/Sub"_s);
        storedRoot = QString(root).replace(u'/', u'\\');
    }

    /// Two pages: the first with a query and a stratum, the second with a stratum of its own.
    QString WriteTemplate(const QString& reference) {
        const Ref<IZorTemplates> templates = report::NewTemplates();
        const Ref<IZorTemplate> first = templates->Add();
        AddColumn(first->TableInfo(), u"Сумма"_s, u"Обороты"_s);
        AddColumn(first->TableInfo(), u"Остаток"_s, u"остатки"_s);
        AddColumn(first->Queries()->Add(), u"Счет"_s, u"Справочник"_s);
        first->Sheet()->Add(u"Шапка"_s);
        const Ref<IZorTemplate> second = templates->Add();
        AddColumn(second->TableInfo(), u"Итог"_s, u"Итоги"_s);
        AddColumn(second->TableInfo(), u"Оборот"_s, u"Обороты"_s);
        second->Sheet()->Add(u"Подвал"_s);
        second->Sheet()->Add(u"шапка"_s);
        templates->Properties()->SetValue(u"CurrentVersion"_s, u"2.1"_s);
        templates->Properties()->SetValue(u"CurrentVersionDate"_s, u"01.02.2024 10:00:00"_s);
        templates->Properties()->SetValue(u"UpdateDate"_s, u"05.03.2024 12:30:00"_s);
        const QString path = root + u'/' + QString(reference).replace(u'\\', u'/');
        templates->SaveToFile(path);
        return path;
    }

    /// A derived template over `base` (a bare name beside it) whose columns add "Динамика".
    void WriteDerived(const QString& reference, const QString& base, const QString& baseFile) {
        const Ref<IZorTemplates> templates = report::NewTemplates();
        templates->LoadFromFile(baseFile);
        const Ref<ITableInfoX> baseTable = templates->Item(0)->TableInfo();
        const Ref<ITableInfoX> changed = baseTable->Clone();
        AddColumn(changed, u"Прогноз"_s, u"Динамика"_s);
        TXmlDocument document;
        const XmlElement rootElement = document.CreateRoot(u"TableInfo");
        rootElement.SetAttribute(u"FileName", base);
        changed->SaveOverrides(rootElement.Append(u"TableInfo"), baseTable);
        SaveFile(root + u'/' + QString(reference).replace(u'\\', u'/'), document.ToBytes());
    }

    QTemporaryDir dir;
    QString root;
    QString storedRoot;
};

TEST_F(TemplateReaderTest, ATemplateGivesItsAlgorithmsSectionsAndVersion) {
    WriteTemplate(u"Sub\\Баланс.xlc"_s);
    TTemplateReader reader(storedRoot);
    const TTemplateContent& content = reader.Open(u"..\\sub\\баланс.XLC"_s);

    EXPECT_EQ(content.pages.size(), 2u);
    EXPECT_EQ(content.TableAlgorithms(), (QStringList{u"Обороты"_s, u"остатки"_s}));
    EXPECT_EQ(content.ReportAlgorithms(),
              (QStringList{u"Обороты"_s, u"остатки"_s, u"Справочник"_s}));
    EXPECT_EQ(content.Algorithms(),
              (QStringList{u"Итоги"_s, u"Обороты"_s, u"остатки"_s, u"Справочник"_s}));
    EXPECT_EQ(content.Sections(), (QStringList{u"Подвал"_s, u"Шапка"_s}));
    EXPECT_EQ(content.version.currentVersion, u"2.1"_s);
    EXPECT_EQ(content.version.currentVersionDate, u"01.02.2024 10:00:00"_s);
    EXPECT_EQ(content.version.updateDate, u"05.03.2024 12:30:00"_s);
    EXPECT_TRUE(content.version.updateVersion.isEmpty());
}

TEST_F(TemplateReaderTest, ADerivedTemplateIsItsBaseWithTheOverlaidColumns) {
    const QString base = WriteTemplate(u"Sub\\Баланс.xlc"_s);
    WriteDerived(u"Sub\\Баланс (итоги).cld"_s, u"Баланс.xlc"_s, base);
    // The name stored may carry a folder; only its bare name counts, beside the derived file.
    WriteDerived(u"Sub\\Другой.cld"_s, u"..\\..\\Sub\\БАЛАНС.xlc"_s, base);
    TTemplateReader reader(storedRoot);

    for (const QString& reference : {u"Sub\\Баланс (итоги).cld"_s, u"Sub\\Другой.cld"_s}) {
        SCOPED_TRACE(reference.toStdString());
        const TTemplateContent& content = reader.Open(reference);
        EXPECT_EQ(content.TableAlgorithms(),
                  (QStringList{u"Динамика"_s, u"Обороты"_s, u"остатки"_s}));
        EXPECT_EQ(content.Algorithms(), (QStringList{u"Динамика"_s, u"Итоги"_s, u"Обороты"_s,
                                                     u"остатки"_s, u"Справочник"_s}));
        EXPECT_EQ(content.Sections(), (QStringList{u"Подвал"_s, u"Шапка"_s}));
        EXPECT_EQ(content.version.currentVersion, u"2.1"_s);
    }
}

TEST_F(TemplateReaderTest, WhatWasReadIsKeptForTheReadersLifeFailuresToo) {
    const QString path = WriteTemplate(u"Баланс.xlc"_s);
    SaveFile(root + u"/Сломан.xlc"_s, "<ReportTemplate Format=\"Tessara.Template\"");
    SaveFile(root + u"/Пустой.cld"_s, "<?xml version=\"1.0\"?><TableInfo/>");
    SaveFile(root + u"/Мусор.cld"_s, "не XML");
    SaveFile(root + u"/Сирота.cld"_s, "<TableInfo FileName=\"Нет.xlc\"/>");
    TTemplateReader reader(storedRoot);

    const TTemplateContent& first = reader.Open(u"Баланс.xlc"_s);
    QFile::remove(path);
    EXPECT_EQ(&reader.Open(u"баланс.xlc"_s), &first);
    EXPECT_EQ(&reader.OpenFile(path), &first);
    // A new operation reads the files again.
    EXPECT_THROW(TTemplateReader(storedRoot).Open(u"Баланс.xlc"_s), Exception);

    const auto message = [&](const QString& reference) {
        try {
            reader.Open(reference);
        } catch (const Exception& error) {
            return error.Message();
        }
        return u"opened"_s;
    };
    const QString damaged = message(u"Сломан.xlc"_s);
    EXPECT_NE(damaged, u"opened"_s);
    EXPECT_EQ(message(u"Сломан.xlc"_s), damaged);
    for (const QString& derived : {u"Пустой.cld"_s, u"Мусор.cld"_s})
        EXPECT_EQ(message(derived),
                  u"Возникла ошибка при открытии файла : "_s + root + u'/' + derived);
    EXPECT_EQ(message(u"..\\..\\x.xlc"_s), u"Файл \"..\\x.xlc\" находится вне папки шаблонов"_s);
    // A derived template whose base is missing names the base.
    EXPECT_TRUE(message(u"Сирота.cld"_s).contains(u"Нет.xlc"_s));
}

} // namespace
} // namespace tessara::reportadmin
