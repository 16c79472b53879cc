#include "cells/tabells/Revudud.h"
#include "TabellsTest.h"
#include "platform/com/Events.h"

namespace tessara::cells::test {
namespace {

class TRecordingSink : public TAutoObject<IRevududEvents> {
public:
    std::function<void()> onChange;
    std::vector<std::array<int, 4>> mouseUps;
    /// Where the point was on the screen when the event came.
    std::function<QPoint()> expectedPoint;
    QPoint expected;

    void OnDocumentChange() override {
        if (onChange)
            onChange();
    }
    void OnDocumentMouseUp(int button, int shift, int x, int y) override {
        mouseUps.push_back({button, shift, x, y});
        if (expectedPoint)
            expected = expectedPoint();
    }
};

/// The automation object of the program, served by the main window of the test.
class RevududTest : public TabellsTest {
protected:
    RevududTest() { TRevudud::SetWindow(window.get()); }
    ~RevududTest() override { TRevudud::SetWindow(nullptr); }

    static Ref<IRevudud> NewServer() { return MakeRef<TRevudud>(); }

    /// Connects a sink that reads the active document back on every change.
    TEventConnection ReadBackOnChange(const Ref<IRevudud>& server, QStringList& seen) {
        sink->onChange = [server, &seen] {
            const Ref<IStream> stream = MakeStream();
            server->WriteDoc(stream);
            TCellDocument copy;
            copy.LoadFromStream(stream->Data().Bytes());
            seen << GetText(At(copy, 0, 0)) + u'|' + GetText(At(copy, 0, 1));
        };
        return {server, IRevududEvents::Iid, sink};
    }

    void EditCell(int column, const QString& text) {
        Settle();
        Control().SetSelectedCell(&At(Document(), 0, column));
        Control().setFocus();
        Type(Control(), text);
        Control().SetSelectedCell(&At(Document(), 1, 1)); // as a click elsewhere commits
    }

    Ref<TRecordingSink> sink = MakeRef<TRecordingSink>();
};

TEST_F(RevududTest, EachEditIsToldOnceAndReadBackInsideTheEvent) {
    const Ref<IRevudud> server = NewServer();
    TCellDocument source;
    MakeGrid(source, 2, 2);
    const int handle = server->ReadDoc(MakeStream(source.SaveToStream()), {});
    EXPECT_TRUE(server->RootValid(handle));
    QStringList seen;
    const TEventConnection connection = ReadBackOnChange(server, seen);

    EditCell(0, u"1"_s);
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 1; }));
    EditCell(1, u"2"_s);
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 2; }));
    QTest::qWait(600); // a few more ticks of the status timer tell nothing new
    EXPECT_EQ(seen, (QStringList{u"1|"_s, u"1|2"_s}));
    EXPECT_FALSE(Document().Modified());
}

TEST_F(RevududTest, AnObjectThatIsGoneHearsNothingAndLeavesTheNewerOneListening) {
    TCellDocument source;
    MakeGrid(source, 2, 2);
    Ref<IRevudud> only = NewServer();
    only->ReadDoc(MakeStream(source.SaveToStream()), {});
    only = nullptr;
    // Nothing calls into the object that is gone (the sanitizer sees any such call).
    EditCell(0, u"4"_s);
    Click(Control(), {5, 5});
    QTest::qWait(300);

    Ref<IRevudud> older = NewServer();
    const Ref<IRevudud> newer = NewServer();
    QStringList seen;
    const TEventConnection connection = ReadBackOnChange(newer, seen);
    older = nullptr;
    newer->WriteDoc(MakeStream()); // as the client reads the first edit back
    QTest::qWait(300);
    EditCell(1, u"5"_s);
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen.front(), u"4|5");
}

TEST_F(RevududTest, MouseUpTellsTheButtonTheKeysAndTheScreenPoint) {
    NewDocument();
    const Ref<IRevudud> server = NewServer();
    const TEventConnection connection{server, IRevududEvents::Iid, sink};
    const QPoint at(30, 10);
    sink->expectedPoint = [&] { return Control().viewport()->mapToGlobal(at); };
    Click(Control(), at, Qt::ControlModifier | Qt::ShiftModifier, Qt::MiddleButton);
    ASSERT_EQ(sink->mouseUps.size(), 1u);
    const QPoint screen = sink->expected;
    EXPECT_EQ(sink->mouseUps[0],
              (std::array{int(mbsMiddle), stShift | stCtrl, screen.x(), screen.y()}));
}

TEST_F(RevududTest, WindowsAreArrangedClosedAndPrintedByHandle) {
    const Ref<IRevudud> server = NewServer();
    TCellDocument source;
    MakeGrid(source, 2, 2);
    const int first = server->CreateFromStream(MakeStream(source.SaveToStream()), u"первый"_s);
    const int second = server->LoadFromStream(-1, MakeStream(source.SaveToStream()), {});
    EXPECT_NE(first, second);
    EXPECT_EQ(server->LoadFromStream(first, MakeStream(source.SaveToStream()), {}), first);
    EXPECT_EQ(window->Documents().size(), 2);
    server->Spread();
    EXPECT_TRUE(window->MdiArea().activeSubWindow()->isMaximized());
    server->Tile();
    server->Cascade();
    EXPECT_FALSE(server->PrintRoot(12345));
    Document().SetModified(true);
    EXPECT_TRUE(server->CloseRoot(window->ActiveDocument()->RootHandle()));
    Settle();
    EXPECT_EQ(window->Documents().size(), 1);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(ErrorOf([&] { server->WriteDoc(nullptr); }), u"Параметр Stm не является потоком");
}

// A client that ends takes the unmodified documents along; modified ones stay on screen with a
// word, and closing then asks to save them as in a program started alone.
TEST_F(TabellsTest, AClientThatEndsLeavesTheModifiedDocumentsToTheUser) {
    window = std::make_unique<TTabellsWindow>(true);
    NewDocument();
    window->hide();
    EXPECT_FALSE(window->ClientWasLost());
    EXPECT_FALSE(window->isVisible());

    Document().SetModified(true);
    dialogs.ExpectMessage(u"Связь с программой, открывшей документы, потеряна"_s);
    EXPECT_TRUE(window->ClientWasLost());
    EXPECT_TRUE(window->isVisible());
    Settle();
    EXPECT_TRUE(dialogs.IsDone());

    dialogs.Answer(Button::Cancel, u"Сохранить изменения"_s);
    window->close();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(window->isVisible()) << "a cancelled question keeps the document";
    dialogs.Answer(Button::No, u"Сохранить изменения"_s);
    window->close();
    EXPECT_FALSE(window->isVisible());
}

// The client takes each change back as it comes, which leaves the document not modified; when
// the client then dies, those changes are still the user's, here only.
TEST_F(TabellsTest, ChangesTheLostClientHadTakenStayWithTheUser) {
    window = std::make_unique<TTabellsWindow>(true);
    TDocumentWindow& document = NewDocument();
    Fill(document.Control().CurrentCell(), {}, u"правка"_s);
    TStream taken;
    document.SaveToOleStream(taken);
    ASSERT_FALSE(Document().Modified());
    dialogs.ExpectMessage(u"Связь с программой, открывшей документы, потеряна"_s);
    EXPECT_TRUE(window->ClientWasLost());
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(Document().Modified()) << "closing asks to save it";

    // Saved to a file, or replaced by the client, a document holds nothing of its own.
    document.SaveDocumentTo(TempPath(u"правка.cll"_s));
    document.SaveToOleStream(taken);
    EXPECT_FALSE(window->ClientWasLost());
}

} // namespace
} // namespace tessara::cells::test
