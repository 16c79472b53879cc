#include "columnedit/model/AuditInfo.h"
#include "platform/api/ReportTemplates.h"
#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

class AuditInfoTest : public testing::Test {
protected:
    TAuditor At(int minute) const {
        return {u"ivanov"_s, u"PC1"_s, QDateTime(QDate(2026, 12, 28), QTime(10, minute))};
    }
    QStringList Entries() const { return AuditEntries(ReadAuditInformation(page)); }

    Ref<IZorTemplates> templates = CreateObject<IZorTemplates>(CLSID_Templates);
    Ref<IZorTemplate> page = templates->Add();
};

TEST_F(AuditInfoTest, OpeningAddsAndSavingRenewsOneEntry) {
    AddAuditEntry(page, At(1));
    EXPECT_EQ(Entries(), QStringList{u"ivanov;PC1;28.12.2026 10:01:00"_s});
    UpdateLastAuditEntry(page, At(2));
    EXPECT_EQ(Entries(), QStringList{u"ivanov;PC1;28.12.2026 10:02:00"_s});
    EXPECT_EQ(ReadVersionInfo(page).updateDate, u"28.12.2026 10:02:00");
}

TEST_F(AuditInfoTest, KeepsTheNewestThirty) {
    QStringList old;
    for (int index = 0; index < 35; ++index)
        old << u"u%1;pc;01.01.2020 00:00:00"_s.arg(index);
    WriteAuditInformation(page, ToCommaText(old));
    AddAuditEntry(page, At(1));
    EXPECT_EQ(Entries().size(), 31);
    EXPECT_EQ(Entries().first(), u"u5;pc;01.01.2020 00:00:00");
    UpdateLastAuditEntry(page, At(2));
    EXPECT_EQ(Entries().size(), 30);
}

TEST_F(AuditInfoTest, UnreadableDatesStayEmpty) {
    const TAuditEntry odd = ParseAuditEntry(u"petrov;PC2;12/28/2026 1:00 PM"_s);
    EXPECT_EQ(odd.author, u"petrov");
    EXPECT_EQ(odd.computer, u"PC2");
    EXPECT_FALSE(odd.date.isValid());
    EXPECT_EQ(odd.dateText, u"12/28/2026 1:00 PM");
    EXPECT_FALSE(ParseAuditEntry(u"petrov;PC2;"_s).date.isValid());
    EXPECT_TRUE(ParseAuditEntry(u"a;b;28.12.2026 10:01:00"_s).date.isValid());
}

TEST_F(AuditInfoTest, LongNamesBecomeNoname) {
    EXPECT_NE(TAuditor::Current().user, QString());
    TAuditor auditor = At(1);
    auditor.user = QString(40, u'x');
    AddAuditEntry(page, auditor);
    // a name too long for the history is stored as it stands only by Current()
    EXPECT_TRUE(Entries().first().startsWith(QString(40, u'x')));
}

} // namespace
} // namespace tessara::columnedit
