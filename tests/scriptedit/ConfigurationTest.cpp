#include "EditorTest.h"

namespace tessara::scriptedit::test {
namespace {

TEST(ConfigurationTest, SettersClampAndRefreshOnlyOnChange) {
    TEditorConfiguration config;
    int changes = 0;
    config.OnChange = [&] { ++changes; };
    config.SetGutterWidth(4);
    EXPECT_EQ(config.GutterWidth(), 10);
    config.SetWrapMargin(-5);
    EXPECT_EQ(config.WrapMargin(), 0);
    changes = 0;
    config.SetWrapMargin(80);
    config.SetWrapMargin(80);
    TEditorConfiguration::SetStyle(config.CommentsStyle(), config.CommentsStyle());
    EXPECT_EQ(changes, 1);

    TEditorStyle style;
    config.GetColorScheme(style);
    changes = 0;
    config.ApplyColorScheme(style);
    EXPECT_EQ(changes, 1);
    TEditorStyle again;
    config.GetColorScheme(again);
    EXPECT_EQ(again, style);
    EXPECT_EQ(style.CommentsColor, 0x008000);
    EXPECT_EQ(style.CommentsStyle, fsItalic);
    EXPECT_EQ(style.FontColor, clNavy);
}

TEST(ConfigurationTest, EditorsShareAConfigurationAndKeepACopyWhenLeft) {
    TEditorConfiguration shared;
    TUlxEditor first;
    TUlxEditor second;
    first.SetConfiguration(&shared);
    second.SetConfiguration(&shared);
    first.SetGutterWidth(44);
    EXPECT_EQ(second.GutterWidth(), 44);
    EXPECT_EQ(shared.Editors().size(), 2u);
    second.SetConfiguration(nullptr);
    EXPECT_EQ(second.GutterWidth(), 44);
    first.SetGutterWidth(50);
    EXPECT_EQ(second.GutterWidth(), 44);
    EXPECT_EQ(shared.Editors().size(), 1u);
    {
        TEditorConfiguration other;
        first.SetConfiguration(&other);
        EXPECT_TRUE(shared.Editors().empty());
    }
    // The configuration that it used is gone: it falls back to a copy of its own.
    EXPECT_EQ(first.Configuration(), nullptr);
    first.SetGutterWidth(12);
    EXPECT_EQ(first.GutterWidth(), 12);
}

TEST(ConfigurationTest, CurlyBracketsMakeParenthesesOrdinaryText) {
    TEditorConfiguration config;
    config.SetHighlightBrackets(bkCurly);
    EXPECT_TRUE(config.Syntax().SplitterChars.Contains(u'{'));
    EXPECT_FALSE(config.Syntax().SplitterChars.Contains(u'('));
    EXPECT_TRUE(config.Syntax().IdentChars.Contains(u'ё'));
}

} // namespace
} // namespace tessara::scriptedit::test

namespace tessara::scriptedit::test {
namespace {

TEST(ConfigurationTest, TheEditorsFontSetsTheSharedFontButNotItsColour) {
    TEditorConfiguration shared;
    shared.SetFontColor(0x112233);
    TUlxEditor first;
    TUlxEditor second;
    first.SetConfiguration(&shared);
    second.SetConfiguration(&shared);
    QFont font(u"DejaVu Sans Mono"_s);
    font.setPointSize(14);
    font.setBold(true);
    first.setFont(font);
    EXPECT_EQ(shared.Font().pointSize(), 14);
    EXPECT_TRUE(shared.Font().bold());
    EXPECT_EQ(shared.FontColor(), 0x112233);
    EXPECT_EQ(second.LineHeight(), first.LineHeight());
}

} // namespace
} // namespace tessara::scriptedit::test
