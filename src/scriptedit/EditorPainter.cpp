#include "scriptedit/EditorPainter.h"

#include "scriptedit/CustomEditor.h"
#include "scriptedit/GutterPictures.h"

#include "platform/core/Text.h"

#include <QFontMetrics>
#include <QPainter>

namespace tessara::scriptedit {

namespace {

constexpr int PictureHeight = 12;

int TrimmedClamp(int value, int low, int high) {
    return std::clamp(value, low, std::max(low, high));
}

} // namespace

const TEditorPainter::TRun& TEditorPainter::Run(QStringView text, TFontStyles style) {
    TRunKey key{text.toString(), style};
    if (const auto found = m_runs.constFind(key); found != m_runs.cend())
        return *found;
    if (m_runs.size() > 20'000)
        m_runs.clear();
    const QFontMetrics& metrics = m_metrics[style];
    TRun run;
    run.Even = m_fixedPitch && std::all_of(text.begin(), text.end(), [&](QChar c) {
                   return c.unicode() < 128 || metrics.horizontalAdvance(c) == m_charWidth;
               });
    run.Text.setText(key.first);
    run.Text.setTextFormat(Qt::PlainText);
    run.Text.prepare(QTransform(), m_fonts[style]);
    return *m_runs.insert(std::move(key), std::move(run));
}

void TEditorPainter::PrepareFonts() {
    const QFont& base = m_editor.GetActiveConfiguration().Font();
    if (base == m_preparedFont && m_charWidth == m_preparedWidth)
        return;
    m_preparedFont = base;
    m_preparedWidth = m_charWidth;
    m_runs.clear();
    m_metrics.clear();
    for (int style = 0; style < 16; ++style) {
        m_fonts[style] = base;
        ApplyStyle(m_fonts[style], static_cast<TFontStyles>(style));
        m_metrics.emplace_back(m_fonts[style]);
    }
    const QFontMetrics metrics(base);
    m_ascent = metrics.ascent();
    m_fixedPitch = metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'W') &&
                   metrics.horizontalAdvance(u'i') == m_charWidth;
}

bool TEditorPainter::TViewShot::SameFrame(const TViewShot& other) const {
    return Size == other.Size && TopLine == other.TopLine && LeftColumn == other.LeftColumn &&
           CharWidth == other.CharWidth && LineHeight == other.LineHeight &&
           GutterWidth == other.GutterWidth && WrapMargin == other.WrapMargin &&
           ExecLine == other.ExecLine && Options == other.Options && Focus == other.Focus &&
           Font == other.Font && Base == other.Base && InspectWord == other.InspectWord &&
           Highlighted == other.Highlighted;
}

void TEditorPainter::TakeShot(TViewShot& shot) {
    TCustomEditor& e = m_editor;
    e.UpdateMetrics();
    const TEditorConfiguration& config = e.GetActiveConfiguration();
    shot.Size = e.viewport()->size();
    shot.TopLine = e.m_topLine;
    shot.LeftColumn = e.m_leftCol;
    shot.CharWidth = e.m_charWidth;
    shot.LineHeight = e.m_lineHeight;
    shot.GutterWidth = e.GutterWidth();
    shot.WrapMargin = e.WrapMargin();
    shot.ExecLine = e.m_execLine;
    shot.Options = static_cast<quint32>(e.Options());
    shot.Focus = e.hasFocus();
    shot.Font = config.Font();
    shot.Base = e.palette().color(QPalette::Base);
    shot.InspectWord = e.m_inspectWord;
    shot.Highlighted = e.m_regions.Highlighted();

    const bool folding = e.HasOption(eoFolding);
    const bool highlight = !e.m_selAvail && shot.Focus;
    const int count = e.m_lines.Count();
    const int height = shot.Size.height();
    const int first = count > 0 ? std::clamp(e.m_topLine, 0, count - 1) : 0;
    shot.Rows.resize(0);
    int last = first;
    for (int line = first, top = 0; line < count && top < height; ++line) {
        const TLineProps& props = e.m_lines.GetLineProps(line);
        if (folding && props.Hidden)
            continue;
        TRowShot& row = shot.Rows.emplace_back();
        row.Line = last = line;
        row.Text = e.m_lines[line];
        row.State = props.State();
        row.Data = e.GetLineData(line);
        if (line == e.m_caret.y())
            row.Caret = e.m_caret.x();
        if (highlight && e.BracketA().y() == line)
            row.BracketA = e.BracketA().x();
        if (highlight && e.BracketB().y() == line)
            row.BracketB = e.BracketB().x();
        if (e.m_selAvail && line >= e.m_selStart.y() && line <= e.m_selEnd.y()) {
            row.SelectedFrom = line == e.m_selStart.y() ? e.m_selStart.x() : 0;
            row.SelectedTo = line == e.m_selEnd.y() ? e.m_selEnd.x() : INT_MAX;
        }
        if (e.OnCheckLineStyle) {
            config.GetColorScheme(row.Style);
            row.Back = FromQColor(shot.Base);
            e.OnCheckLineStyle(e, line, row.Style, row.Back);
        }
        if (e.m_linesImages && e.OnGetLineImageIndex)
            e.OnGetLineImageIndex(
                e, line, [&](const QList<int>& indexes, const QString&) { row.Images += indexes; });
        top += shot.LineHeight;
    }
    shot.Regions.resize(0);
    if (folding) {
        last = std::max(last, e.LineAtY(height));
        for (const auto& region : e.m_regions)
            if (region->StartLine() <= last && region->EndLine() >= first)
                shot.Regions.push_back({region.get(), region->StartLine(), region->EndLine(),
                                        region->Collapsed(), region->Kind, region->Options,
                                        region->Color});
    }
}

QRegion TEditorPainter::ChangedArea() {
    TakeShot(m_next);
    const TViewShot& now = m_next;
    const QRect whole(QPoint(0, 0), now.Size);
    if (!m_shot || !now.SameFrame(m_shown)) {
        m_shot = true;
        std::swap(m_shown, m_next);
        return whole;
    }
    const int height = now.LineHeight;
    const auto rowRect = [&](int row) { return QRect(0, row * height, now.Size.width(), height); };
    QRegion changed;
    const size_t rows = std::min(now.Rows.size(), m_shown.Rows.size());
    for (size_t row = 0; row < rows; ++row)
        if (!(now.Rows[row] == m_shown.Rows[row]))
            changed += rowRect(static_cast<int>(row));
    // From the first row whose folding column may differ, down to the bottom.
    int fromLine = INT_MAX;
    const size_t regions = std::max(now.Regions.size(), m_shown.Regions.size());
    for (size_t i = 0; i < regions; ++i) {
        const TRegionShot* a = i < now.Regions.size() ? &now.Regions[i] : nullptr;
        const TRegionShot* b = i < m_shown.Regions.size() ? &m_shown.Regions[i] : nullptr;
        if (!a || !b) {
            fromLine = std::min(fromLine, (a ? a : b)->Start);
            continue;
        }
        if (*a == *b)
            continue;
        const bool sameLook = a->Region == b->Region && a->Collapsed == b->Collapsed &&
                              a->Kind == b->Kind && a->Options == b->Options &&
                              a->Color == b->Color;
        if (!sameLook || a->Start != b->Start)
            fromLine = std::min({fromLine, a->Start, b->Start});
        if (a->End != b->End)
            fromLine = std::min({fromLine, a->End, b->End});
    }
    int fromRow = now.Rows.size() != m_shown.Rows.size() ? static_cast<int>(rows) : INT_MAX;
    if (fromLine != INT_MAX) {
        int row = 0;
        while (row < static_cast<int>(now.Rows.size()) && now.Rows[row].Line < fromLine)
            ++row;
        fromRow = std::min(fromRow, row);
    }
    if (fromRow != INT_MAX)
        changed += QRect(0, fromRow * height, now.Size.width(), now.Size.height());
    std::swap(m_shown, m_next);
    return changed & whole;
}

void TEditorPainter::Paint(QPainter& painter, const QRegion& area) {
    TCustomEditor& e = m_editor;
    e.UpdateMetrics();
    m_charWidth = e.m_charWidth;
    m_lineHeight = e.m_lineHeight;
    m_gutterWidth = e.GutterWidth();
    m_width = e.viewport()->width();
    PrepareFonts();
    m_currentStyle = 0xFF;
    m_currentPen = QColor();
    const int height = e.viewport()->height();

    // The raised edge along the gutter.
    painter.fillRect(QRect(m_gutterWidth - 2, 0, 1, height), QColor(Qt::white));
    painter.fillRect(QRect(m_gutterWidth - 1, 0, 1, height), QColor(Qt::darkGray));

    const int count = e.m_lines.Count();
    int top = 0;
    if (count > 0) {
        for (int line = std::clamp(e.m_topLine, 0, count - 1); line < count && top < height;
             ++line) {
            if (e.HasOption(eoFolding) && e.m_lines.GetLineProps(line).Hidden)
                continue;
            if (area.intersects(QRect(0, top, m_width, m_lineHeight)))
                PaintLine(painter, line, top);
            top += m_lineHeight;
        }
    }
    if (top < height) {
        painter.fillRect(QRect(m_gutterWidth, top, m_width - m_gutterWidth, height - top),
                         e.palette().color(QPalette::Base));
        painter.fillRect(QRect(0, top, m_gutterWidth - 2, height - top), ToQColor(clBtnFace));
    }

    if (e.HasOption(eoFolding)) {
        // Only the regions that reach the painted lines matter to the folding column.
        const int first = count > 0 ? std::clamp(e.m_topLine, 0, count - 1) : 0;
        const int last = std::max(first, e.LineAtY(height));
        m_visibleRegions.clear();
        for (const auto& region : e.m_regions)
            if (region->StartLine() <= last && region->EndLine() >= first)
                m_visibleRegions.push_back(region.get());
        int row = 0;
        for (int line = count > 0 ? std::clamp(e.m_topLine, 0, count - 1) : 0;
             line < count && row < height; ++line) {
            if (e.m_lines.GetLineProps(line).Hidden)
                continue;
            if (area.intersects(QRect(0, row, m_width, m_lineHeight)))
                PaintFoldingColumn(painter, line, row);
            row += m_lineHeight;
        }
        if (row < height)
            painter.fillRect(QRect(m_gutterWidth - 14, row, 12, height - row),
                             ToQColor(e.GetActiveConfiguration().FolderColor()));
    }

    const int margin = e.WrapMargin();
    if (margin >= 1) {
        const int x = m_gutterWidth + (margin - e.m_leftCol) * m_charWidth + 1;
        if (x > m_gutterWidth + m_charWidth) {
            painter.setPen(ToQColor(e.GetActiveConfiguration().WrapMarginColor()));
            painter.drawLine(x, 0, x, height);
        }
    }
    PaintCaret(painter);
}

void TEditorPainter::PaintLine(QPainter& painter, int line, int top) {
    TCustomEditor& e = m_editor;
    const TEditorConfiguration& config = e.GetActiveConfiguration();
    TEditorStyle style;
    config.GetColorScheme(style);
    TColor background = FromQColor(e.palette().color(QPalette::Base));
    if (e.OnCheckLineStyle)
        e.OnCheckLineStyle(e, line, style, background);
    const int data = e.GetLineData(line);
    m_imageCount = 0;

    painter.fillRect(QRect(0, top, m_gutterWidth - 2, m_lineHeight), ToQColor(clBtnFace));
    QColor lineBack = e.HasOption(eoCaretLineColor) && line == e.m_caret.y() && e.hasFocus()
                          ? ToQColor(config.CaretLineColor())
                          : ToQColor(background);
    TColors selection{ToQColor(clHighlightText), ToQColor(clHighlight)};
    bool toggled = false;
    bool breakPointLine = false;
    const int pictureTop = top + (m_lineHeight - PictureHeight) / 2 + 1;
    if ((data & lmBreakPoint) && !e.HasOption(eoNoBreakpoints)) {
        painter.drawPixmap(1, pictureTop, GutterPictures::BreakPoint());
        lineBack = ToQColor(style.BreakPoint);
        selection = {lineBack, ToQColor(style.ToggledBack)};
        toggled = breakPointLine = true;
    } else if (data & lmBreakPointAllowed) {
        painter.drawPixmap(1, pictureTop, GutterPictures::BreakPointAllowed());
    }
    if (line == e.m_execLine) {
        painter.drawPixmap(12, pictureTop, GutterPictures::ExecArrow());
        lineBack = ToQColor(style.ExecPoint);
        selection = {lineBack, ToQColor(style.ToggledBack)};
        toggled = true;
    } else if (const int bookmark = (data >> 16) & 0xFFFF; bookmark >= 1 && bookmark <= 10) {
        painter.drawPixmap(14, pictureTop, GutterPictures::Bookmark(bookmark - 1));
    }

    TLineImages* images = e.m_linesImages;
    if (images && e.OnGetLineImageIndex) {
        const int limit = e.HasOption(eoFolding) ? m_gutterWidth - 13 : m_gutterWidth;
        const QSize size = images->Size();
        e.OnGetLineImageIndex(e, line, [&](const QList<int>& indexes, const QString&) {
            for (const int index : indexes) {
                const int x = 26 + m_imageCount * size.width();
                if (x + size.width() > limit)
                    break;
                if (index >= 0 && index < images->Count())
                    painter.drawPixmap(x, top + (m_lineHeight - size.height()) / 2,
                                       images->Image(index));
                ++m_imageCount;
            }
        });
    }

    painter.setClipRect(QRect(m_gutterWidth + 1, top, m_width - m_gutterWidth - 1, m_lineHeight));
    PaintText(painter, line, top, style, lineBack, selection, toggled, breakPointLine);
    painter.setClipping(false);
    painter.fillRect(QRect(m_gutterWidth, top, 1, m_lineHeight), lineBack);
}

void TEditorPainter::PaintText(QPainter& painter, int line, int top, const TEditorStyle& style,
                               const QColor& lineBack, const TColors& selection, bool toggled,
                               bool breakPointLine) {
    TCustomEditor& e = m_editor;
    const TEditorConfiguration& config = e.GetActiveConfiguration();
    const QString& text = e.m_lines[line];
    TLexState state = e.m_lines.GetLineProps(line).State();
    const bool highlight = !e.m_selAvail && e.hasFocus();
    const int bracketA = highlight && e.BracketA().y() == line ? e.BracketA().x() : -1;
    const int bracketB = highlight && e.BracketB().y() == line ? e.BracketB().x() : -1;
    Tokenize(text, state, e.Syntax(), m_tokens, bracketA, bracketB);
    m_rowBack = lineBack;
    painter.fillRect(QRect(m_gutterWidth + 1, top, m_width - m_gutterWidth - 1, m_lineHeight),
                     lineBack);

    const bool inSelection = e.m_selAvail && line >= e.m_selStart.y() && line <= e.m_selEnd.y();
    const int x0 = m_gutterWidth + 1 - e.m_leftCol * m_charWidth;
    int x = x0;
    bool endedSelected = true;
    const QColor toggledText = ToQColor(style.ToggledBack);
    for (const TToken& token : m_tokens) {
        const int tokenLeft = x0 + token.Start * m_charWidth;
        const int tokenRight = tokenLeft + token.Length * m_charWidth;
        TColors colors{QColor(Qt::black), lineBack};
        TFontStyles fontStyle = 0;
        const QStringView part = QStringView(text).sliced(token.Start, token.Length);
        switch (token.Class) {
        case tcSplitter:
        case tcBracket:
            colors.Text = ToQColor(style.SplittersColor);
            fontStyle = static_cast<TFontStyles>(style.SplittersStyle);
            if (token.Class == tcBracket && !breakPointLine)
                colors.Back = ToQColor(style.HighlightBracket);
            break;
        case tcWord:
            if (config.IsResWord(part)) {
                colors.Text = ToQColor(style.ResWordsColor);
                fontStyle = static_cast<TFontStyles>(style.ResWordsStyle);
            } else if (config.IsSpcWord(part)) {
                colors.Text = ToQColor(style.SpcWordsColor);
                fontStyle = static_cast<TFontStyles>(style.SpcWordsStyle);
            } else {
                colors.Text = ToQColor(style.FontColor);
                fontStyle = static_cast<TFontStyles>(style.FontStyle);
            }
            if (!e.m_inspectWord.isEmpty() && SameText(part, e.m_inspectWord))
                colors.Back = ToQColor(config.InspectWordBack());
            break;
        case tcNumber:
            colors.Text = ToQColor(style.NumbersColor);
            fontStyle = static_cast<TFontStyles>(style.NumbersStyle);
            break;
        case tcString:
            colors.Text = ToQColor(style.StringsColor);
            fontStyle = static_cast<TFontStyles>(style.StringsStyle);
            break;
        case tcComment:
            colors.Text = ToQColor(style.CommentsColor);
            fontStyle = static_cast<TFontStyles>(style.CommentsStyle);
            break;
        case tcOther:
            break;
        }
        if (toggled)
            colors.Text = toggledText;
        x = tokenLeft;
        if (tokenRight < m_gutterWidth || tokenLeft > m_width) {
            if (inSelection) {
                const int after =
                    line == e.m_selEnd.y()
                        ? TrimmedClamp(token.Start + token.Length - (e.m_selEnd.x() - 1), 0,
                                       token.Length)
                        : 0;
                endedSelected = after == 0;
            }
            continue;
        }
        if (!inSelection) {
            DrawPart(painter, part, x, top, token.Class, colors, fontStyle & 15);
            continue;
        }
        const int before = line == e.m_selStart.y()
                               ? TrimmedClamp(e.m_selStart.x() - 1 - token.Start, 0, token.Length)
                               : 0;
        const int after =
            line == e.m_selEnd.y()
                ? TrimmedClamp(token.Start + token.Length - (e.m_selEnd.x() - 1), 0, token.Length)
                : 0;
        const int middle = std::max(0, token.Length - before - after);
        DrawPart(painter, part.first(before), x, top, token.Class, colors, fontStyle & 15);
        DrawPart(painter, part.sliced(before, middle), x, top, token.Class,
                 {selection.Text, selection.Back}, fontStyle & 15);
        DrawPart(painter, part.last(std::min<qsizetype>(after, part.size() - before)), x, top,
                 token.Class, colors, fontStyle & 15);
        endedSelected = after == 0;
    }
    const int textEnd =
        std::max(x0 + static_cast<int>(text.size()) * m_charWidth, m_gutterWidth + 1);
    const bool continues =
        e.m_selAvail && line >= e.m_selStart.y() && line <= e.m_selEnd.y() - 1 && endedSelected;
    if (continues)
        painter.fillRect(QRect(textEnd, top, m_width - textEnd, m_lineHeight), selection.Back);
}

void TEditorPainter::DrawPart(QPainter& painter, QStringView text, int& x, int top, TTokenClass,
                              const TColors& colors, TFontStyles fontStyle) {
    if (text.isEmpty())
        return;
    const int width = static_cast<int>(text.size()) * m_charWidth;
    // The row is filled with the line's background before its tokens.
    if (colors.Back != m_rowBack)
        painter.fillRect(QRect(x, top, width, m_lineHeight), colors.Back);
    if (fontStyle != m_currentStyle) {
        painter.setFont(m_fonts[fontStyle]);
        m_currentStyle = fontStyle;
    }
    if (colors.Text != m_currentPen) {
        painter.setPen(colors.Text);
        m_currentPen = colors.Text;
    }
    const TRun& run = Run(text, fontStyle);
    if (run.Even) {
        painter.drawStaticText(x, top + m_editor.m_textOffsetY - 1, run.Text);
    } else {
        // Every character keeps its cell, whatever the font's own advances.
        const int baseline = top + m_editor.m_textOffsetY - 1 + m_ascent;
        for (qsizetype i = 0; i < text.size(); ++i)
            painter.drawText(x + static_cast<int>(i) * m_charWidth, baseline, QString(text[i]));
    }
    x += width;
}

void TEditorPainter::PaintFoldingColumn(QPainter& painter, int line, int top) {
    TCustomEditor& e = m_editor;
    const TEditorConfiguration& config = e.GetActiveConfiguration();
    const bool always = config.AlwaysShowRegion();
    QColor band = ToQColor(config.FolderColor());
    bool startMark = false;
    bool middleMark = false;
    bool endMark = false;
    const auto addExtent = [&](const TFoldingRegion& region) {
        middleMark = middleMark || (line > region.StartLine() && line < region.EndLine());
        startMark = startMark || line == region.StartLine();
        endMark = endMark || line == region.EndLine();
    };
    if (const TFoldingRegion* highlighted = e.m_regions.Highlighted();
        !always && highlighted && !highlighted->Collapsed() &&
        highlighted->StartLine() < highlighted->EndLine())
        addExtent(*highlighted);
    const QPixmap* box = nullptr;
    const TFoldingRegion* inner = nullptr;
    for (const TFoldingRegion* region : m_visibleRegions) {
        // The innermost region of kinds 0 to 2 that holds the line, the later among equals.
        const int end = region->Collapsed() ? region->StartLine() : region->EndLine();
        if (region->Kind <= fkEdited && line >= region->StartLine() && line <= end &&
            (!inner ||
             (region->StartLine() >= inner->StartLine() && region->EndLine() <= inner->EndLine())))
            inner = region;
        if (region->StartLine() >= region->EndLine())
            continue;
        if (always && !region->Collapsed())
            addExtent(*region);
        if (region->Has(foBox) && region->StartLine() == line)
            box = &GutterPictures::FoldBox(region->Collapsed());
    }
    if (inner && inner->Has(foColored) && inner->StartLine() < inner->EndLine())
        band = ToQColor(inner->Color);

    const int x0 = m_gutterWidth - 14;
    painter.fillRect(QRect(x0, top, 12, m_lineHeight), band);
    painter.setPen(Qt::black);
    const int mid = top + m_lineHeight / 2;
    const int bottom = top + m_lineHeight - 1;
    if (middleMark)
        painter.drawLine(x0 + 6, top, x0 + 6, bottom);
    if (startMark)
        painter.drawLine(x0 + 6, mid + 1, x0 + 6, bottom);
    if (endMark) {
        painter.drawLine(x0 + 6, top, x0 + 6, mid + 1);
        painter.drawLine(x0 + 6, mid + 1, x0 + 11, mid + 1);
    }
    if (box)
        painter.drawPixmap(x0 + 2, top + (m_lineHeight - 9) / 2, *box);
}

void TEditorPainter::PaintCaret(QPainter& painter) {
    TCustomEditor& e = m_editor;
    if (!e.hasFocus() || !e.m_caretShown || e.IsLineHidden(e.m_caret.y()))
        return;
    const QRect caret = e.CaretRect();
    if (caret.isEmpty() || caret.left() < m_gutterWidth)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(caret, QColor(Qt::white));
    painter.restore();
}

} // namespace tessara::scriptedit
