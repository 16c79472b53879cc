#pragma once

#include "platform/api/F1Book.h"
#include "platform/workbook/CellFormat.h"

#include <bitset>

namespace tessara::workbook {

/// A copy of the format of the selection's active cell, with the attributes set on it since.
class TF1CellFormat : public TInterfacedObject<IF1CellFormat> {
public:
    enum Attribute {
        HorzAlignAttr,
        VertAlignAttr,
        WrapAttr,
        BorderStyleAttr,
        BorderColorAttr = BorderStyleAttr + int{SideCount},
        FontNameAttr = BorderColorAttr + int{SideCount},
        FontSizeAttr,
        BoldAttr,
        ItalicAttr,
        UnderlineAttr,
        StrikeoutAttr,
        FontColorAttr,
        MergeAttr,
        FillAttr,
        NumberFormatAttr,
        AttributeCount
    };
    using TAttributes = std::bitset<AttributeCount>;

    TF1CellFormat(const TCellFormat& format, bool merged) : m_format(format), m_merged(merged) {}

    const TCellFormat& Format() const { return m_format; }
    bool Merged() const { return m_merged; }
    const TAttributes& Changed() const { return m_changed; }
    /// Gives `target` the attributes that were set here.
    void ApplyTo(TCellFormat& target) const;

    int HorizontalAlignment() const override;
    void SetHorizontalAlignment(int code) override;
    int VerticalAlignment() const override;
    void SetVerticalAlignment(int code) override;
    bool WordWrap() const override { return m_format.wrap; }
    void SetWordWrap(bool on) override;

    int BorderStyle(int side) const override;
    void SetBorderStyle(int side, int style) override;
    int BorderColor(int side) const override;
    void SetBorderColor(int side, int color) override;

    QString FontName() const override { return m_format.font.name; }
    void SetFontName(const QString& name) override;
    int FontSize() const override { return m_format.font.height / TwipsPerPoint; }
    void SetFontSize(int size) override;
    bool FontBold() const override { return m_format.font.bold; }
    void SetFontBold(bool on) override;
    bool FontItalic() const override { return m_format.font.italic; }
    void SetFontItalic(bool on) override;
    bool FontUnderline() const override { return m_format.font.underline; }
    void SetFontUnderline(bool on) override;
    bool FontStrikeout() const override { return m_format.font.strikeOut; }
    void SetFontStrikeout(bool on) override;
    int FontColor() const override;
    void SetFontColor(int color) override;

    bool MergeCells() const override { return m_merged; }
    void SetMergeCells(bool on) override;

    int PatternStyle() const override { return m_format.fill == AutoColor ? 0 : 1; }
    void SetPatternStyle(int style) override;
    int PatternFgColor() const override;
    void SetPatternFgColor(int color) override;

    QString NumberFormat() const override { return m_format.numberFormat; }
    void SetNumberFormat(const QString& mask) override;

private:
    TCellFormat m_format;
    bool m_merged;
    TAttributes m_changed;
    /// A fill colour chosen while the pattern was off, for when it is switched on.
    Color m_pattern = 0xFFFFFF;
};

} // namespace tessara::workbook
