#include "platform/print/PdfFont.h"

#include <QtEndian>

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <memory>

namespace tessara::print {

namespace {

/// Licence bits of the "OS/2" table: the font may not be embedded, or only as bitmaps.
constexpr quint16 RestrictedLicence = 0x0002;
constexpr quint16 BitmapOnly = 0x0200;

/// Tables that a PDF reader never looks at in an embedded font: the subset leaves them out, and
/// with them the glyphs that only their substitutions reach.
constexpr std::array DroppedTables{"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "kern",
                                   "vhea", "vmtx", "VORG", "name", "DSIG", "STAT", "meta"};

quint16 U16(const QByteArray& table, qsizetype offset) {
    return offset + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + offset) : 0;
}

qint16 I16(const QByteArray& table, qsizetype offset) {
    return static_cast<qint16>(U16(table, offset));
}

quint8 U8(const QByteArray& table, qsizetype offset) {
    return offset >= 0 && offset < table.size() ? static_cast<quint8>(table[offset]) : 0;
}

quint32 U32(const QByteArray& table, qsizetype offset) {
    return offset + 4 <= table.size() ? qFromBigEndian<quint32>(table.constData() + offset) : 0;
}

hb_tag_t Tag(const char* name) {
    return HB_TAG(name[0], name[1], name[2], name[3]);
}

/// The tables of a raw font as the subsetter reads them, each read once and kept until the face
/// that reads them is gone: parts of the subset may still point into them while it is made.
struct TFontTables {
    QRawFont Font;
    std::map<hb_tag_t, hb_blob_t*> Blobs;

    explicit TFontTables(const QRawFont& font) : Font(font) {}
    ~TFontTables() {
        for (const auto& [tag, blob] : Blobs)
            hb_blob_destroy(blob);
    }
    Q_DISABLE_COPY_MOVE(TFontTables)
};

hb_blob_t* FontTable(hb_face_t*, hb_tag_t tag, void* data) {
    if (tag == 0)
        return nullptr;
    auto& tables = *static_cast<TFontTables*>(data);
    hb_blob_t*& blob = tables.Blobs[tag];
    if (!blob) {
        const char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                              static_cast<char>(tag >> 8), static_cast<char>(tag), '\0'};
        auto* table = new QByteArray(tables.Font.fontTable(name));
        blob = hb_blob_create(table->constData(), static_cast<unsigned>(table->size()),
                              HB_MEMORY_MODE_READONLY, table,
                              [](void* owned) { delete static_cast<QByteArray*>(owned); });
    }
    return hb_blob_reference(blob);
}

/// A table of a font file, or nothing.
QByteArray SfntTable(const QByteArray& file, const char* tag) {
    for (int index = 0; index < U16(file, 4); ++index) {
        const qsizetype record = 12 + index * 16;
        if (file.mid(record, 4) == QByteArrayView(tag, 4))
            return file.mid(U32(file, record + 8), U32(file, record + 12));
    }
    return {};
}

/// The items of a compact font's INDEX at `at`, which moves past it; empty when it is damaged.
std::optional<std::vector<QByteArray>> CffIndex(const QByteArray& cff, qsizetype& at) {
    const int count = U16(cff, at);
    if (count == 0) {
        at += 2;
        return std::vector<QByteArray>{};
    }
    const int size = U8(cff, at + 2);
    if (size < 1 || size > 4)
        return std::nullopt;
    const auto offset = [&](int item) {
        quint32 value = 0;
        for (int byte = 0; byte < size; ++byte)
            value = value << 8 | U8(cff, at + 3 + item * size + byte);
        return static_cast<qsizetype>(value);
    };
    const qsizetype data = at + 3 + (count + 1) * size - 1;
    if (data >= cff.size())
        return std::nullopt;
    std::vector<QByteArray> items;
    for (int item = 0; item < count; ++item) {
        const qsizetype from = offset(item);
        const qsizetype to = offset(item + 1);
        if (from < 1 || to < from || data + to > cff.size())
            return std::nullopt;
        items.push_back(cff.mid(data + from, to - from));
    }
    at = data + offset(count);
    return items;
}

/// The integer operands of a compact font's DICT by their operators (12 x as 1200 + x).
std::map<int, std::vector<qint32>> CffDict(const QByteArray& dict) {
    std::map<int, std::vector<qint32>> entries;
    std::vector<qint32> operands;
    for (qsizetype at = 0; at < dict.size();) {
        const int b0 = static_cast<quint8>(dict[at++]);
        const auto next = [&] { return U8(dict, at++); };
        if (b0 <= 21) {
            entries[b0 == 12 ? 1200 + next() : b0] = std::exchange(operands, {});
        } else if (b0 == 28) {
            operands.push_back(I16(dict, at));
            at += 2;
        } else if (b0 == 29) {
            operands.push_back(static_cast<qint32>(U32(dict, at)));
            at += 4;
        } else if (b0 == 30) { // a real number, of no use here: skipped to its end
            while (at < dict.size() && (dict[at] & 0x0F) != 0x0F && (dict[at] & 0xF0) != 0xF0)
                ++at;
            ++at;
            operands.push_back(0);
        } else if (b0 >= 32 && b0 <= 246) {
            operands.push_back(b0 - 139);
        } else if (b0 >= 247 && b0 <= 250) {
            operands.push_back((b0 - 247) * 256 + next() + 108);
        } else if (b0 >= 251 && b0 <= 254) {
            operands.push_back(-(b0 - 251) * 256 - next() - 108);
        }
    }
    return entries;
}

/// The character identifier of each glyph of compact outlines keyed by those; empty for
/// outlines keyed by glyph names, whose readers take the glyph's number.
std::optional<std::vector<quint32>> CffIdentifiers(const QByteArray& cff) {
    qsizetype at = U8(cff, 2);
    if (!CffIndex(cff, at)) // the names
        return std::nullopt;
    const auto top = CffIndex(cff, at);
    if (!top || top->empty())
        return std::nullopt;
    const auto dict = CffDict(top->front());
    if (!dict.contains(1230))
        return std::nullopt;
    const auto charStrings = dict.find(17);
    const auto charset = dict.find(15);
    if (charStrings == dict.end() || charStrings->second.empty() || charset == dict.end() ||
        charset->second.empty())
        return std::nullopt;
    const int count = U16(cff, charStrings->second.front());
    std::vector<quint32> identifiers{0};
    qsizetype in = charset->second.front();
    const int format = in < cff.size() ? U8(cff, in++) : -1;
    while (static_cast<int>(identifiers.size()) < count && in < cff.size()) {
        if (format == 0) {
            identifiers.push_back(U16(cff, in));
            in += 2;
            continue;
        }
        if (format != 1 && format != 2)
            return std::nullopt;
        const quint32 first = U16(cff, in);
        const int left = format == 1 ? U8(cff, in + 2) : U16(cff, in + 2);
        in += format == 1 ? 3 : 4;
        for (int step = 0; step <= left && static_cast<int>(identifiers.size()) < count; ++step)
            identifiers.push_back(first + step);
    }
    if (static_cast<int>(identifiers.size()) < count)
        return std::nullopt;
    return identifiers;
}

template <typename T, void (*Destroy)(T*)>
struct THbDeleter {
    void operator()(T* object) const { Destroy(object); }
};
template <typename T, void (*Destroy)(T*)>
using THb = std::unique_ptr<T, THbDeleter<T, Destroy>>;

} // namespace

std::optional<TFontFace> TFontFace::Read(const QRawFont& font) {
    TFontFace face;
    const QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray hmtx = font.fontTable("hmtx");
    const QByteArray maxp = font.fontTable("maxp");
    const bool trueType = !font.fontTable("glyf").isEmpty() && !font.fontTable("loca").isEmpty();
    face.m_compact = !trueType && !font.fontTable("CFF ").isEmpty();
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || (!trueType && !face.m_compact))
        return std::nullopt;
    face.m_glyphCount = U16(maxp, 4);
    const int metrics = U16(hhea, 34);
    if (face.m_glyphCount == 0 || metrics == 0 || metrics > face.m_glyphCount ||
        hmtx.size() < metrics * 4 + (face.m_glyphCount - metrics) * 2)
        return std::nullopt;
    face.m_unitsPerEm = std::max<int>(16, U16(head, 18));
    face.m_box = {I16(head, 36), I16(head, 38), I16(head, 40), I16(head, 42)};
    face.m_ascent = I16(hhea, 4);
    face.m_descent = I16(hhea, 6);
    face.m_capHeight = face.m_ascent;
    face.m_italic = (U16(head, 44) & 2) != 0;
    const QByteArray post = font.fontTable("post");
    face.m_italicAngle = static_cast<qint32>(U32(post, 4)) / 65536.0;
    const QByteArray os2 = font.fontTable("OS/2");
    if (os2.size() >= 64) {
        face.m_weight = U16(os2, 4);
        const quint16 licence = U16(os2, 8);
        face.m_embeddable = (licence & 0x000F) != RestrictedLicence && !(licence & BitmapOnly);
        face.m_italic = face.m_italic || (U16(os2, 62) & 1) != 0;
        if (U16(os2, 0) >= 2 && os2.size() >= 90)
            face.m_capHeight = I16(os2, 88);
    }
    return face;
}

std::vector<char16_t> TFontFace::FirstCharacters(const QRawFont& font) const {
    std::vector<char16_t> first(m_glyphCount, 0);
    const QByteArray cmap = font.fontTable("cmap");
    // The Unicode map of the basic plane: platform 3, encoding 1, or platform 0.
    qsizetype table = -1;
    for (int index = 0; index < U16(cmap, 2); ++index) {
        const qsizetype entry = 4 + index * 8;
        const quint16 platform = U16(cmap, entry);
        const quint16 encoding = U16(cmap, entry + 2);
        const qsizetype offset = U32(cmap, entry + 4);
        if (U16(cmap, offset) == 4 && (platform == 0 || (platform == 3 && encoding == 1)))
            table = offset;
    }
    if (table < 0)
        return first;
    const int segments = U16(cmap, table + 6) / 2;
    const qsizetype ends = table + 14;
    const qsizetype starts = ends + segments * 2 + 2;
    const qsizetype deltas = starts + segments * 2;
    const qsizetype ranges = deltas + segments * 2;
    for (int segment = 0; segment < segments; ++segment) {
        const quint16 start = U16(cmap, starts + segment * 2);
        const quint16 end = U16(cmap, ends + segment * 2);
        const quint16 delta = U16(cmap, deltas + segment * 2);
        const quint16 range = U16(cmap, ranges + segment * 2);
        for (quint32 code = start; code <= end && code < 0xFFFF; ++code) {
            quint32 glyph = 0;
            if (range == 0) {
                glyph = (code + delta) & 0xFFFF;
            } else {
                const qsizetype at = ranges + segment * 2 + range + (code - start) * 2;
                glyph = U16(cmap, at);
                if (glyph != 0)
                    glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0 && glyph < first.size() && first[glyph] == 0)
                first[glyph] = static_cast<char16_t>(code);
        }
    }
    return first;
}

std::optional<TFontSubset> TFontFace::Subset(const QRawFont& font,
                                             const std::set<quint32>& glyphs) const {
    const THb<hb_face_t, hb_face_destroy> face(
        hb_face_create_for_tables(FontTable, new TFontTables(font),
                                  [](void* owned) { delete static_cast<TFontTables*>(owned); }));
    hb_face_set_upem(face.get(), static_cast<unsigned>(m_unitsPerEm));
    hb_face_set_glyph_count(face.get(), static_cast<unsigned>(m_glyphCount));
    const THb<hb_subset_input_t, hb_subset_input_destroy> input(hb_subset_input_create_or_fail());
    if (!input)
        return std::nullopt;
    hb_set_t* kept = hb_subset_input_glyph_set(input.get());
    for (const quint32 glyph : glyphs) {
        if (glyph < static_cast<quint32>(m_glyphCount))
            hb_set_add(kept, glyph);
    }
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* table : DroppedTables)
        hb_set_add(dropped, Tag(table));
    // Hinting is left out whole: a glyph's program would call on tables that a subset lacks.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
    const THb<hb_subset_plan_t, hb_subset_plan_destroy> plan(
        hb_subset_plan_create_or_fail(face.get(), input.get()));
    if (!plan)
        return std::nullopt;
    const THb<hb_face_t, hb_face_destroy> cut(hb_subset_plan_execute_or_fail(plan.get()));
    if (!cut)
        return std::nullopt;
    const THb<hb_blob_t, hb_blob_destroy> blob(hb_face_reference_blob(cut.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    if (length == 0)
        return std::nullopt;
    TFontSubset subset;
    subset.File = QByteArray(data, length);
    const hb_map_t* numbers = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    for (const quint32 glyph : glyphs) {
        const hb_codepoint_t number = hb_map_get(numbers, glyph);
        if (number != HB_MAP_VALUE_INVALID)
            subset.Glyphs[glyph] = number;
    }
    if (m_compact) {
        // A PDF file holds compact outlines without the tables around them.
        subset.File = SfntTable(subset.File, "CFF ");
        const std::optional<std::vector<quint32>> keyed = CffIdentifiers(subset.File);
        for (const auto& [glyph, number] : subset.Glyphs)
            subset.Identifiers[glyph] =
                keyed ? (number < keyed->size() ? keyed->at(number) : 0) : number;
    }
    return subset;
}

namespace {

QByteArray Hex16(quint32 value) {
    return QByteArray::number(value, 16).rightJustified(4, '0');
}

/// A CMap of that name and kind whose entries come in blocks of at most a hundred, each entry
/// written by `write`.
template <typename TMap, typename TWrite>
QByteArray CMap(const QByteArray& head, const char* kind, const TMap& entries, TWrite write) {
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n" + head +
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    constexpr int BlockSize = 100;
    auto entry = entries.begin();
    while (entry != entries.end()) {
        const auto count = std::min<qsizetype>(
            BlockSize, static_cast<qsizetype>(std::distance(entry, entries.end())));
        map += QByteArray::number(count) + " begin" + kind + '\n';
        for (qsizetype index = 0; index < count; ++index, ++entry)
            write(map, *entry);
        map += QByteArray("end") + kind + '\n';
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

} // namespace

QByteArray ToUnicodeMap(const std::map<quint32, QString>& characters) {
    return CMap("/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n",
                "bfchar", characters, [](QByteArray& map, const auto& entry) {
                    map += '<' + Hex16(entry.first) + "> <";
                    for (const QChar unit : entry.second)
                        map += Hex16(unit.unicode());
                    map += ">\n";
                });
}

QByteArray GlyphMap(const QByteArray& name, const std::map<quint32, quint32>& identifiers) {
    return CMap("/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> def\n"
                "/CMapName /" +
                    name + " def\n/CMapType 1 def\n",
                "cidchar", identifiers, [](QByteArray& map, const auto& entry) {
                    map +=
                        '<' + Hex16(entry.first) + "> " + QByteArray::number(entry.second) + '\n';
                });
}

} // namespace tessara::print
