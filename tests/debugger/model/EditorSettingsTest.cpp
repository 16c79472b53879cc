#include "debugger/model/EditorSettings.h"
#include "support/Sandbox.h"

namespace tessara::debugger {
namespace {

TDebuggerWindowState Changed() {
    TDebuggerWindowState state;
    state.Settings.Scheme[SchemeIndex::NumberColour] = 0x0000FF;
    state.Settings.FontName = u"Liberation Serif"_s;
    state.Settings.FontSize = 14;
    state.Settings.Templates.push_back({u"цикл=пока %CARET%"_s, 0});
    state.Settings.WrapMargin = 100;
    state.Settings.CaretStyle = 2;
    state.Settings.FoldOnOpen = false;
    state.TreeWidth = 200;
    state.Structure = true;
    state.FunctionHints = false;
    state.TabsInRow = false;
    return state;
}

TEST(EditorSettings, WhatIsWrittenIsReadBack) {
    TStream stream;
    WriteDebuggerState(stream, Changed());
    TDebuggerWindowState read = ReadDebuggerState(stream);
    EXPECT_EQ(read.ReadVersion, 6);
    EXPECT_EQ(read.Settings, Changed().Settings);
    EXPECT_EQ(read.TreeWidth, 200);
    EXPECT_TRUE(read.Structure);
    EXPECT_FALSE(read.FunctionHints || read.TabsInRow);
}

TEST(EditorSettings, OldShortAndDamagedStreamsKeepTheDefaults) {
    TStream full;
    WriteDebuggerState(full, Changed());
    // A version-1 stream ends after the templates.
    TStream first(full.Bytes());
    first.Seek(0);
    first.Write<qint32>(1);
    const TDebuggerWindowState one = ReadDebuggerState(first);
    EXPECT_EQ(one.Settings.Templates.size(), 10);
    EXPECT_EQ(one.Settings.WrapMargin, 80);
    EXPECT_FALSE(one.Structure);

    TStream cut(full.Bytes().left(30));
    EXPECT_EQ(test::ErrorOf([&] { ReadDebuggerState(cut); }), u"Неверный формат");
    TStream empty;
    EXPECT_EQ(test::ErrorOf([&] { ReadDebuggerState(empty); }), u"Неверный формат");

    TDebuggerWindowState big = Changed();
    big.Settings.FontSize = 31;
    TStream tooBig;
    WriteDebuggerState(tooBig, big);
    EXPECT_EQ(ReadDebuggerState(tooBig).Settings, TDebuggerEditorSettings());
}

TEST(EditorSettings, PresetsAreRecognisedUntilAColourChanges) {
    TDebuggerEditorSettings settings;
    EXPECT_EQ(MatchingPreset(settings), 0);
    ApplyPreset(settings, 3);
    EXPECT_EQ(MatchingPreset(settings), 3);
    EXPECT_EQ(settings.Background, 0x333333);
    settings.Scheme[SchemeIndex::CaretLine] = 0x123456;
    EXPECT_EQ(MatchingPreset(settings), 3);
    settings.Scheme[SchemeIndex::StringColour] = 0x123456;
    EXPECT_EQ(MatchingPreset(settings), -1);
}

} // namespace
} // namespace tessara::debugger
