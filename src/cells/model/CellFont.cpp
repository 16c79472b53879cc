#include "cells/model/CellFont.h"

#include <algorithm>

namespace tessara::cells {

namespace {

constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr int MaxPointSize = 1638;

int UsablePointSize(int size) {
    return size == 0 ? TCellFont().Size : std::abs(std::clamp(size, -MaxPointSize, MaxPointSize));
}

} // namespace

QFont TCellFont::ToDialogFont() const {
    QFont font(Name, UsablePointSize(Size));
    font.setBold(Style.testFlag(fsBold));
    font.setItalic(Style.testFlag(fsItalic));
    font.setUnderline(Style.testFlag(fsUnderline));
    font.setStrikeOut(Style.testFlag(fsStrikeOut));
    return font;
}

QFont TCellFont::ToQFont() const {
    QFont font = ToDialogFont();
    font.setPixelSize(qRound(UsablePointSize(Size) * PixelsPerPoint));
    font.setFixedPitch(Pitch == fpFixed);
    // Letter widths that do not depend on the scale, so that paper matches the screen.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

void TCellFont::AssignDialogFont(const QFont& font) {
    Name = font.family();
    Size = font.pointSize();
    Style.setFlag(fsBold, font.bold());
    Style.setFlag(fsItalic, font.italic());
    Style.setFlag(fsUnderline, font.underline());
    Style.setFlag(fsStrikeOut, font.strikeOut());
}

void TRichText::Append(QStringView piece, const TCellFont& font) {
    if (piece.isEmpty())
        return;
    if (Runs.empty() || Runs.back().Font != font)
        Runs.push_back({font, 0});
    Runs.back().Length += static_cast<int>(piece.size());
    Text += piece;
}

} // namespace tessara::cells
