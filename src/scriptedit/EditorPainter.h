#pragma once

#include "scriptedit/EditorConfiguration.h"
#include "scriptedit/model/Lexer.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRegion>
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

    void Paint(QPainter& painter, const QRegion& area);

    /// The part of the viewport whose picture differs from the one last asked for: the rows
    /// whose text, marks, caret or selection changed, every row from the first whose folding
    /// regions moved, and the whole view when scrolling, metrics or focus changed.
    QRegion ChangedArea();

private:
    /// What one row's picture is made of.
    struct TRowShot {
        int Line = -1;
        QString Text;
        TLexState State;
        qint32 Data = 0;
        int Caret = -1;
        int BracketA = -1;
        int BracketB = -1;
        int SelectedFrom = -1;
        int SelectedTo = -1;
        TEditorStyle Style;
        TColor Back = 0;
        QList<int> Images;

        bool operator==(const TRowShot&) const = default;
    };

    /// A folding region as the folding column draws it.
    struct TRegionShot {
        const TFoldingRegion* Region = nullptr;
        int Start = 0;
        int End = 0;
        bool Collapsed = false;
        quint8 Kind = 0;
        quint8 Options = 0;
        qint32 Color = 0;

        bool operator==(const TRegionShot&) const = default;
    };

    /// What the whole view shows: its frame, its rows and the regions that reach them.
    struct TViewShot {
        QSize Size;
        int TopLine = -1;
        int LeftColumn = 0;
        int CharWidth = 0;
        int LineHeight = 0;
        int GutterWidth = 0;
        int WrapMargin = 0;
        int ExecLine = -1;
        quint32 Options = 0;
        bool Focus = false;
        QFont Font;
        QColor Base;
        QString InspectWord;
        const TFoldingRegion* Highlighted = nullptr;
        std::vector<TRowShot> Rows;
        std::vector<TRegionShot> Regions;

        bool SameFrame(const TViewShot& other) const;
    };

    void TakeShot(TViewShot& shot);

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
    TViewShot m_shown;
    TViewShot m_next;
    bool m_shot = false;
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
