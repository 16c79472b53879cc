#include "EditorTest.h"

#include "scriptedit/GutterPictures.h"

#include <QScreen>

namespace tessara::scriptedit::test {
namespace {

class PaintingTest : public EditorTest {
protected:
    QColor TextCell(int column, int line) {
        const QPoint spot = Spot(column, line);
        // The bottom row of the cell holds no glyph.
        return Picture().pixelColor(spot.x(), spot.y() + editor.LineHeight() / 2 - 1);
    }
};

TEST_F(PaintingTest, AnEmptyTextIsBackgroundGutterAndEdgeOnly) {
    const QImage picture = Picture();
    EXPECT_EQ(editor.Caret(), QPoint(0, 0));
    EXPECT_EQ(picture.pixelColor(5, 5), ToQColor(clBtnFace));
    EXPECT_EQ(picture.pixelColor(200, 100), ToQColor(clWindow));
    EXPECT_EQ(picture.pixelColor(editor.GutterWidth() - 1, 100), QColor(Qt::darkGray));
}

TEST_F(PaintingTest, MarkLinesTakeTheirColoursAndPictures) {
    SetText(u"a\r\nb\r\nc\r\nd"_s);
    editor.SetLineData(0, lmBreakPointAllowed | lmBreakPoint | (3 << 16));
    editor.SetLineData(1, 2 << 16);
    editor.SetExecLine(2);
    EXPECT_EQ(TextCell(3, 0), ToQColor(0x0000FF));
    EXPECT_EQ(TextCell(3, 2), ToQColor(0xFF0000));
    const QImage picture = Picture();
    const int top = (editor.LineHeight() - 12) / 2 + 1;
    EXPECT_EQ(picture.copy(14, top, 12, 12),
              GutterPictures::Bookmark(2).toImage().convertToFormat(picture.format()))
        << "the breakpoint line shows its bookmark too";
    const int execTop = 2 * editor.LineHeight() + top;
    EXPECT_NE(picture.copy(14, execTop, 12, 12),
              picture.copy(14, editor.LineHeight() + top, 12, 12));

    editor.SetOptions(eoNoBreakpoints);
    EXPECT_EQ(TextCell(3, 0), ToQColor(clWindow));
}

TEST_F(PaintingTest, ColoursFollowTheTokens) {
    editor.SetResWords({u"если"_s});
    SetText(u"если x // c"_s);
    editor.SelectBlock({0, 0}, {0, 0});
    const QImage picture = Picture();
    // The ink of a cell: its pixel farthest from the background.
    const auto ink = [&](int column) {
        const QPoint spot = Spot(column, 0);
        const QColor back = ToQColor(clWindow);
        QColor farthest = back;
        int best = 0;
        for (int dx = -editor.CharWidth() / 2; dx < editor.CharWidth() / 2; ++dx)
            for (int y = 0; y < editor.LineHeight(); ++y) {
                const QColor pixel = picture.pixelColor(spot.x() + dx, y);
                const int distance = std::abs(pixel.red() - back.red()) +
                                     std::abs(pixel.green() - back.green()) +
                                     std::abs(pixel.blue() - back.blue());
                if (distance > best)
                    best = distance, farthest = pixel;
            }
        return farthest;
    };
    const auto inked = [&](int column, QColor color) {
        const QColor found = ink(column);
        return std::abs(found.red() - color.red()) + std::abs(found.green() - color.green()) +
                   std::abs(found.blue() - color.blue()) <
               90;
    };
    EXPECT_TRUE(inked(0, QColor(Qt::black)));
    EXPECT_TRUE(inked(5, ToQColor(clNavy)));
    EXPECT_TRUE(inked(8, ToQColor(0x008000)));
    EXPECT_FALSE(inked(8, ToQColor(clNavy)));
}

TEST_F(PaintingTest, CtrlWheelZoomsButNotBelowSixPoints) {
    QFont font = editor.GetActiveConfiguration().Font();
    font.setPointSize(7);
    editor.GetActiveConfiguration().SetFont(font);
    for (int i = 0; i < 3; ++i) {
        QWheelEvent wheel(QPointF(50, 50), editor.mapToGlobal(QPointF(50, 50)), {}, {0, -120},
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.viewport(), &wheel);
    }
    EXPECT_EQ(editor.GetActiveConfiguration().Font().pointSize(), 6);
}

TEST_F(PaintingTest, AClickInASmallFontLandsOnTheColumnUnderTheMouse) {
    QFont font = editor.GetActiveConfiguration().Font();
    font.setPixelSize(8);
    editor.GetActiveConfiguration().SetFont(font);
    ASSERT_LT(editor.CharWidth(), 7);
    SetText(QString(40, u'x'));
    Click(editor, Spot(20, 0));
    EXPECT_EQ(editor.Caret(), QPoint(20, 0));
}

TEST_F(PaintingTest, ScrollingToTheBottomOfTheHorizontalBarShowsThreePages) {
    SetText(QString(500, u'x'));
    editor.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(editor.LeftCol(), 3 * editor.VisibleColumns());
}

TEST_F(PaintingTest, AfterEachKeyTheWindowShowsWhatAWholePaintShows) {
    // A key repaints only the rows it changed; what the window keeps must still be the picture
    // of the whole text.
    editor.SetOptions(eoFolding | eoAutoFolding | eoCaretLineColor | eoAutoEditColor);
    editor.SetResWords({u"если"_s, u"тогда"_s});
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines.append(i % 20 == 0    ? u"// {{{ Часть"_s
                     : i % 20 == 15 ? u"// }}}"_s
                     : i % 3 == 0   ? u"если (a[1] > 2) тогда 'строка'"_s
                                    : u"  x := y + 10; // итог"_s);
    editor.SetLines(lines);
    Caret(4, 3);
    const auto shown = [&] {
        Settle();
        return editor.screen()
            ->grabWindow(editor.winId())
            .toImage()
            .copy(QRect(editor.viewport()->mapTo(&editor, QPoint()), editor.viewport()->size()))
            .convertToFormat(QImage::Format_RGB32);
    };
    (void)shown();
    struct Step {
        QStringView keys;
        QStringView typed;
    };
    const Step steps[] = {
        {{}, u"x"},
        {u"Return", {}},
        {u"Backspace", {}},
        {{}, u"/*"},
        {u"Down, Down, End", {}},
        {{}, u"*/"},
        {u"Up, Backspace, Backspace", {}},
        {{}, u"("},
        {u"Shift+Down, Shift+Down, Shift+Right", {}},
        {u"Delete", {}},
        {u"Ctrl+Z", {}},
        {u"Home", {}},
        {{}, u"// }}}"},
        {u"Return, Return", {}},
        {u"Ctrl+Y, Ctrl+Y, Ctrl+Y", {}},
        {u"PgDown, Down, Down, Home", {}},
        {{}, u"// {{{ "},
        {u"Ctrl+Z, Ctrl+Z", {}},
    };
    for (const Step& step : steps) {
        if (!step.keys.isEmpty())
            Press(editor, step.keys);
        else
            Type(editor, step.typed);
        EXPECT_EQ(shown(), Picture().convertToFormat(QImage::Format_RGB32))
            << "after " << (step.keys.isEmpty() ? step.typed : step.keys).toString().toStdString();
    }
}

} // namespace
} // namespace tessara::scriptedit::test
