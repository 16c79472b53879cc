#pragma once

#include "scriptedit/EditorConfiguration.h"
#include "scriptedit/model/Lexer.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>

#include <vector>

class QPainter;

namespace tessara::scriptedit {

class TCustomEditor;
class TFoldingRegion;

/// Paints the editor's viewport: the rows with their gutter marks and coloured text, the
/// folding column, the wrap margin and the caret. Painting never changes the editor.
class TEditorPainter {
public:
    explicit TEditorPainter(TCustomEditor& editor) : m_editor(editor) {}

    void Paint(QPainter& painter, const QRect& area);

private:
    struct TColors {
        QColor Text;
        QColor Back;
    };

    /// A run of text prepared for drawing, and whether its characters all advance by a cell.
    struct TRun {
        QStaticText Text;
        bool Even = true;
    };
    using TRunKey = QPair<QString, int>;

    void PrepareFonts();
    const TRun& Run(QStringView text, TFontStyles style);
    void PaintLine(QPainter& painter, int line, int top);
    void PaintText(QPainter& painter, int line, int top, const TEditorStyle& style,
                   const QColor& lineBack, const TColors& selection, bool toggled,
                   bool breakPointLine);
    void DrawPart(QPainter& painter, QStringView text, int& x, int top, TTokenClass cls,
                  const TColors& colors, TFontStyles fontStyle);
    void PaintFoldingColumn(QPainter& painter, int line, int top);
    void PaintCaret(QPainter& painter);

    TCustomEditor& m_editor;
    std::vector<TToken> m_tokens;
    std::vector<const TFoldingRegion*> m_visibleRegions;
    QFont m_fonts[16];
    std::vector<QFontMetrics> m_metrics;
    QHash<TRunKey, TRun> m_runs;
    QFont m_preparedFont;
    int m_preparedWidth = -1;
    int m_ascent = 0;
    bool m_fixedPitch = true;
    int m_charWidth = 0;
    int m_lineHeight = 0;
    int m_gutterWidth = 0;
    int m_width = 0;
    int m_imageCount = 0;
    QColor m_rowBack;
    QColor m_currentPen;
    TFontStyles m_currentStyle = 0xFF;
};

} // namespace tessara::scriptedit
