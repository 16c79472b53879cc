#include "reportadmin/model/TemplateFiles.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tessara::reportadmin {
namespace {

TEST(TemplateFiles, AValueOfIdentifiersStandsForTheTemplatesOfTheirBaseReports) {
    const auto lookup = [](int code) -> std::optional<QString> {
        if (code == 12)
            return u"a.xlc"_s;
        return std::nullopt;
    };
    EXPECT_EQ(ExpandTemplateValue(u"1200,1300"_s, lookup), (QStringList{u"a.xlc"_s, u"1300"_s}));
    EXPECT_EQ(ExpandTemplateValue(u"a.xlc,b"_s, lookup), QStringList{u"a.xlc,b"_s});
    EXPECT_EQ(ExpandTemplateValue(u"sub\\x.xlc"_s, lookup), QStringList{u"sub\\x.xlc"_s});
}

TEST(TemplateFiles, OnlyFilesInsideTheRootAreOpenedOrChosen) {
    QTemporaryDir dir;
    const QString root = dir.path() + u"/Шаблоны"_s;
    QDir().mkpath(root + u"/Sub"_s);
    QFile(root + u"/Sub/X.xlc"_s).open(QIODevice::WriteOnly);
    const QString stored = QString(root).replace(u'/', u'\\');

    EXPECT_EQ(FileInsideRoot(stored, u"sub\\x.XLC"_s), root + u"/Sub/X.xlc"_s);
    EXPECT_EQ(FileInsideRoot(stored, u"a\\..\\sub\\x.xlc"_s), root + u"/Sub/X.xlc"_s);
    for (const QString& outside :
         {u"..\\..\\bin\\x"_s, u"..\\Шаблоны2\\x.xlc"_s, u"sub\\..\\..\\x"_s, u"."_s, u""_s}) {
        SCOPED_TRACE(outside.toStdString());
        try {
            FileInsideRoot(stored, outside);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), u"Файл \"%1\" находится вне папки шаблонов"_s.arg(outside));
        }
    }

    EXPECT_EQ(ReferenceInsideRoot(stored, root + u"/Sub/X.xlc"_s), u"Sub\\X.xlc"_s);
    EXPECT_EQ(ReferenceInsideRoot(stored.toUpper(), root + u"/Sub/X.xlc"_s), u"Sub\\X.xlc"_s);
    EXPECT_EQ(ReferenceInsideRoot(stored, root + u"2/X.xlc"_s), std::nullopt);
    EXPECT_EQ(ReferenceInsideRoot(stored, root + u"/../X.xlc"_s), std::nullopt);
    EXPECT_EQ(ReferenceInsideRoot(stored, root), std::nullopt);
}

TEST(TemplateFiles, TheFilterIndexFollowsTheReferencesExtension) {
    const QString filter = u"Шаблоны (*.XLC)|*.xlc|Контроль (*.xlm)|*.xlm|Все файлы (*.*)|*.*"_s;
    EXPECT_EQ(FilterIndexOfReference(filter, u""_s), 1);
    EXPECT_EQ(FilterIndexOfReference(filter, u"sub\\a.XLM"_s), 2);
    EXPECT_EQ(FilterIndexOfReference(filter, u"a.sts"_s), 3);
    EXPECT_EQ(FilterIndexOfReference(filter, u"a"_s), 3);
}

} // namespace
} // namespace tessara::reportadmin
