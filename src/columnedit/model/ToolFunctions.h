#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// Small rules shared by the column-set editor and the template editors.
namespace tessara::columnedit {

/// "X" for the first min(split, digits) positions, "D" for the rest.
QString DigitMaskText(int split, int digits);
/// The code's pattern with "." after each selected split: splits after 2 and 4 of 6 digits give
/// "XX.XX.DD".
QString OffsetMaskText(int selected, int digits);

/// One item of a list of splits: its text and its bit.
struct TOffsetItem {
    QString text;
    int bit;
};
/// The allowed splits from 0 up to the digit count.
std::vector<TOffsetItem> FillOffsetList(int allowed, int digits);
/// Whether the n-th allowed split (from 0) is selected; false when there is none.
bool IsOffsetItemChecked(int selected, int allowed, int digits, int n);
void SetOffsetItemChecked(int& selected, int allowed, int digits, bool select, int n);

/// A name that a user may give: a Latin or Cyrillic letter or "_" first, then also digits.
/// "Ё" and "ё" do not count as letters.
bool IsValidIdentifier(const QString& text);

/// The text of a new event script.
QString GetDefaultEventScript();

/// The split mask as the inspector shows it: `digits` zeros, with "." left of digit i counted from
/// the right when bit i of `allowed` is set; one blank for no digits.
QString ClsMaskText(int digits, int allowed);
struct TClsMask {
    int digits = 0;
    int allowed = 1;
};
/// Reads a typed mask: from the right each "." marks the current position.
TClsMask ParseClsMask(const QString& text);

/// The code mask of a grouping: `digits` characters, "X" where the code is cut.
QString GroupCodeMask(int digits, int divider, bool integer);

/// The rounding that a divider and a number of skipped positions give, for the column `name`.
QString DividerText(const QString& name, int divider, int skip);

/// The items of `source` whose mask meets `mask`; all of them for an administrator.
QStringList FillMaskedList(int mask, const std::vector<int>& itemMasks, const QStringList& source,
                           bool admin);

} // namespace tessara::columnedit
