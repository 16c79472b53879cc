#include "framework/model/SharedHelpers.h"

#include "platform/api/UlxShow.h"
#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"
#include "support/People.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

TEST(SharedHelpersTest, UniquenessSeesHiddenRecordsAndSkipsTheCurrentOne) {
    TStaticSet set;
    FillPeople(set);
    TField& name = set[u"Name"_s];
    TField& memo = set.AddField<TMemoField>(u"Memo"_s);
    Change(set, u"Memo"_s, u"текст");
    set.Edit();
    EXPECT_TRUE(IsRecordUnique({&name, &memo}));

    set.SetFilter(u"ID > 1"_s);
    set.SetFiltered(true);
    set.Append();
    name.SetAsString(u"ЯКОВ"_s);
    memo.SetAsString(u"ТЕКСТ"_s);
    set.OnDataScrolled = [] { ADD_FAILURE(); };
    EXPECT_FALSE(IsRecordUnique({&name}));
    EXPECT_TRUE(IsRecordUnique({&name, &memo}));
    EXPECT_TRUE(IsRecordUnique({}));
    EXPECT_EQ(set.State(), TDataSetState::Insert);
}

TEST(SharedHelpersTest, WrapTextBreaksAfterBlanksOutsideQuotes) {
    const std::pair<QString, QString> cases[] = {
        {u"один два три четыре"_s, u"один два \r\nтри четыре"_s},
        {u"оченьдлинноеслово и"_s, u"оченьдлинноеслово \r\nи"_s},
        {u"а \"не рвать это\" б"_s, u"а \r\n\"не рвать это\" \r\nб"_s},
        {u"д'Арк один два"_s, u"д'Арк \r\nодин два"_s},
        {u"один два\r\nтри пять"_s, u"один два\r\nтри пять"_s},
    };
    for (const auto& [line, wrapped] : cases)
        EXPECT_EQ(WrapText(line, 10), wrapped);

    const QString hint = u"слово "_s.repeated(41) + u"ещё"_s; // 249 characters
    const QStringList lines = WrapText(hint, 100).split(u"\r\n"_s);
    EXPECT_EQ(lines.size(), 3);
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 100) << line.size();
    EXPECT_EQ(lines.join(QString()), hint);
}

/// Notes what it is shown, and how many viewers live.
class TViewerStandIn : public Implements<TComObject, IUlxShow> {
public:
    TViewerStandIn() { ++alive; }
    ~TViewerStandIn() override { --alive; }

    void Show(const Ref<IUnknown>& object) override { shown.push_back(object); }
    bool IsEqual(const Ref<IUnknown>&, const Ref<IUnknown>&) override { return false; }
    void ShowDifferences(const Ref<IUnknown>&, const Ref<IUnknown>&, int) override {}
    bool IsEqualExcept(const Ref<IUnknown>&, const Ref<IUnknown>&, const QString&) override {
        return false;
    }
    void ShowDifferencesExcept(const Ref<IUnknown>&, const Ref<IUnknown>&, int,
                               const QString&) override {}

    static inline std::vector<Ref<IUnknown>> shown;
    static inline int alive = 0;
};

TEST(SharedHelpersTest, TheViewerIsMadeForEachObjectAndLetGo) {
    const Ref<IUnknown> object = MakeRef<TSafeInterfacedObject>();
    {
        const TClassOverride viewer(FactoryOf<TViewerStandIn>(CLASS_UlxShow));
        ShowInDebugViewer(nullptr);
        EXPECT_TRUE(TViewerStandIn::shown.empty());
        ShowInDebugViewer(object);
        ASSERT_EQ(TViewerStandIn::shown.size(), 1U);
        EXPECT_EQ(TViewerStandIn::shown[0], object);
        EXPECT_EQ(TViewerStandIn::alive, 0);
        TViewerStandIn::shown.clear();
    }
    // Without a viewer installed the caller hears why nothing was shown.
    struct TMissing : TViewerStandIn {
        void Initialize() override { throw Exception(u"Класс не зарегистрирован"_s); }
    };
    const TClassOverride missing(FactoryOf<TMissing>(CLASS_UlxShow));
    EXPECT_EQ(ErrorOf([&] { ShowInDebugViewer(object); }), u"Класс не зарегистрирован");
}

} // namespace
} // namespace tessara::test
