#pragma once

#include <QtGlobal>

/// The codes and bits of BIFF8. In files, rows, columns and sheets count from 0.
namespace tessara::workbook::xls {

enum class RecordId : quint16 {
    Formula = 0x0006,
    Eof = 0x000A,
    Header = 0x0014,
    Footer = 0x0015,
    ExternSheet = 0x0017,
    Name = 0x0018,
    ColBreaks = 0x001A,
    RowBreaks = 0x001B,
    Date1904 = 0x0022,
    ExternName = 0x0023,
    LeftMargin = 0x0026,
    RightMargin = 0x0027,
    TopMargin = 0x0028,
    BottomMargin = 0x0029,
    PrintHeadings = 0x002A,
    PrintGrid = 0x002B,
    FilePass = 0x002F,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    CodePage = 0x0042,
    DefColWidth = 0x0055,
    ColInfo = 0x007D,
    SheetFlags = 0x0081,
    HCenter = 0x0083,
    VCenter = 0x0084,
    BoundSheet = 0x0085,
    Palette = 0x0092,
    StandardWidth = 0x0099,
    Setup = 0x00A1,
    MulRk = 0x00BD,
    MulBlank = 0x00BE,
    RichLabel = 0x00D6,
    Xf = 0x00E0,
    MergedCells = 0x00E5,
    SharedStrings = 0x00FC,
    SharedLabel = 0x00FD,
    SupBook = 0x01AE,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    String = 0x0207,
    Row = 0x0208,
    DefaultRowHeight = 0x0225,
    Window2 = 0x023E,
    Rk = 0x027E,
    Style = 0x0293,
    Format = 0x041E,
    SharedFormula = 0x04BC,
    Bof = 0x0809,
};

constexpr quint16 Biff8 = 0x0600;
constexpr int MaxRecordSize = 8224;
constexpr int ColWidthUnits = 256; ///< To a digit's width.

enum class Substream : quint16 { Globals = 0x0005, Worksheet = 0x0010 };

/// A run of bits in a word.
struct TBitField {
    int shift;
    int width = 1;

    constexpr quint32 Get(quint32 word) const { return (word >> shift) & ((1U << width) - 1); }
    constexpr quint32 Put(auto value) const {
        return (static_cast<quint32>(value) & ((1U << width) - 1)) << shift;
    }
};

namespace text_bits {
constexpr TBitField Wide{0}, Phonetic{2}, Rich{3};
}
namespace font_bits {
constexpr TBitField Italic{1}, StrikeOut{3};
constexpr int NormalWeight = 400, BoldWeight = 700;
/// No font has this index; those from it on count one higher.
constexpr int SkippedIndex = 4;
} // namespace font_bits
namespace xf_bits {
constexpr TBitField Horizontal{0, 3}, Wrap{3}, Vertical{4, 3}, Rotation{8, 8}, Indent{16, 4},
    OwnParts{26, 6};
/// By Side, in the first word of borders.
constexpr TBitField Lines[] = {{0, 4}, {4, 4}, {8, 4}, {12, 4}};
/// By Side: the left and the right in the first word of borders, the others in the second.
constexpr TBitField LineColors[] = {{16, 7}, {23, 7}, {0, 7}, {7, 7}};
constexpr TBitField Pattern{26, 6};
constexpr TBitField PatternColor{0, 7}, BackColor{7, 7};
} // namespace xf_bits
namespace row_bits {
constexpr TBitField Height{0, 15};
constexpr TBitField Hidden{5}, CustomHeight{6}, HasFormat{7}, AlwaysSet{8}, Format{16, 12};
} // namespace row_bits
namespace col_bits {
constexpr TBitField Hidden{0};
}
namespace sheet_bits {
constexpr TBitField FitToPages{8};
}
namespace window_bits {
constexpr TBitField GridLines{1}, Headings{2}, Zeros{4}, AutoGridColor{5}, Outline{7}, Selected{9},
    Active{10};
}
namespace setup_bits {
constexpr TBitField LeftToRight{0}, Portrait{1}, NoPrinterData{2}, BlackAndWhite{3},
    OwnFirstPage{7};
}
namespace name_bits {
constexpr TBitField Hidden{0}, Function{1}, Macro{3}, BuiltIn{5};
constexpr char16_t PrintArea = 6, PrintTitles = 7;
} // namespace name_bits

/// What a SupBook record holds in place of a file's name.
enum class BookMark : quint16 { Own = 0x0401, AddIns = 0x3A01 };

/// A formula's result that is no number has this in its last two bytes, and its kind in the first.
constexpr quint16 NoNumberMark = 0xFFFF;
enum class ResultKind : quint8 { Text, Boolean, Error, EmptyText };

/// Formula tokens other than operators. Those from `Array` on carry an OperandClass in place of
/// 0x20.
enum class Ptg : quint8 {
    Shared = 0x01,
    MissingArg = 0x16,
    Text = 0x17,
    Attribute = 0x19,
    Error = 0x1C,
    Boolean = 0x1D,
    Integer = 0x1E,
    Number = 0x1F,
    Array = 0x20,
    Call = 0x21,
    VarCall = 0x22,
    Name = 0x23,
    Cell = 0x24,
    Area = 0x25,
    MemArea = 0x26,
    MemError = 0x27,
    MemNoMemory = 0x28,
    MemFunction = 0x29,
    DeletedCell = 0x2A,
    DeletedArea = 0x2B,
    RelativeCell = 0x2C,
    RelativeArea = 0x2D,
    ExternName = 0x39,
    SheetCell = 0x3A,
    SheetArea = 0x3B,
    DeletedSheetCell = 0x3C,
    DeletedSheetArea = 0x3D,
};

namespace ptg_bits {
constexpr quint8 ClassMask = 0x60;
constexpr TBitField Col{0, 8}, RelativeCol{14}, RelativeRow{15};
constexpr TBitField Volatile{0}, JumpTable{2}, Sum{4};
} // namespace ptg_bits

} // namespace tessara::workbook::xls
