#include "platform/grid/ObjectInspector.h"
#include "reportadmin/SectionWindow.h"

#include <QStringEncoder>

namespace tessara::test {
namespace {

using TemplateCopyTest = SectionWindowTest;

TEST_F(TemplateCopyTest, ACopyKeepsTheEncodingOfItsSourceAndChangesOnlyItsIdentity) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString text = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         u"<Template>\r\n\t<GUID X=\"{00000000-0000-0000-0000-000000000001}\"/>"
                         u"\r\n\t<Sheet Name=\"Счет ₽\"/>\r\n</Template>"_s;
    ForceDirectories(root + u"/Счета"_s);
    SaveFile(root + u"/Счета/Счет.xlc"_s, text.toUtf8());
    ASSERT_TRUE(Go(124010));
    dialogs.Handle([&](QWidget& dialog) {
        Find<TObjectInspector>(dialog, u"Insdetail")
            .PropByTab(u"FileName"_s)
            .EnterValue(u"Копия"_s);
        Trigger(dialog, u"tbAccept");
    });
    Trigger(Form(), u"tbCopy");
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    const QByteArray copied = ReadFile(root + u"/(00.40.10)Копия.xlc"_s);
    QString expected = text;
    const qsizetype guid = expected.indexOf(u"{00000000"_s);
    expected.replace(guid, 38, QString::fromUtf8(copied.mid(copied.indexOf("X=\"{") + 3, 38)));
    EXPECT_NE(expected, text);
    EXPECT_EQ(QString::fromUtf8(copied), expected);
}

} // namespace
} // namespace tessara::test
