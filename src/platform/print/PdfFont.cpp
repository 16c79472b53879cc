#include "platform/print/PdfFont.h"

#include <QtEndian>

#include <algorithm>

namespace tessara::print {

namespace {

/// The tables that a renderer reads from an embedded TrueType font; "loca" and "glyf" are made
/// anew for each subset. The hinting programs are left out: glyphs on paper are drawn from their
/// outlines alone, as QPrinter's output has them.
constexpr std::array KeptTables{"hhea", "hmtx", "maxp"};

/// Flags of a component of a composite glyph.
enum : quint16 {
    cfArgsAreWords = 0x0001,
    cfHaveScale = 0x0008,
    cfMoreComponents = 0x0020,
    cfHaveXYScale = 0x0040,
    cfHaveTwoByTwo = 0x0080,
};

/// Licence bits of the "OS/2" table: the font may not be embedded, or only as bitmaps.
constexpr quint16 RestrictedLicence = 0x0002;
constexpr quint16 BitmapOnly = 0x0200;

quint16 U16(const QByteArray& table, qsizetype offset) {
    return offset + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + offset) : 0;
}

qint16 I16(const QByteArray& table, qsizetype offset) {
    return static_cast<qint16>(U16(table, offset));
}

quint32 U32(const QByteArray& table, qsizetype offset) {
    return offset + 4 <= table.size() ? qFromBigEndian<quint32>(table.constData() + offset) : 0;
}

void Put16(QByteArray& out, quint16 value) {
    out.append(static_cast<char>(value >> 8)).append(static_cast<char>(value));
}

void Put32(QByteArray& out, quint32 value) {
    Put16(out, static_cast<quint16>(value >> 16));
    Put16(out, static_cast<quint16>(value));
}

void PadTo4(QByteArray& data) {
    while (data.size() % 4 != 0)
        data.append('\0');
}

quint32 Checksum(QByteArray data) {
    PadTo4(data);
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4)
        sum += qFromBigEndian<quint32>(data.constData() + at);
    return sum;
}

/// A font file of these tables, in the order of their tags.
QByteArray SfntFile(const std::map<QByteArray, QByteArray>& tables) {
    const auto count = static_cast<quint16>(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    Put32(file, 0x00010000);
    Put16(file, count);
    Put16(file, power * 16);
    Put16(file, log);
    Put16(file, count * 16 - power * 16);
    auto offset = static_cast<quint32>(12 + 16 * count);
    for (const auto& [tag, data] : tables) {
        file.append(tag);
        Put32(file, Checksum(data));
        Put32(file, offset);
        Put32(file, static_cast<quint32>(data.size()));
        offset += static_cast<quint32>((data.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : tables) {
        file.append(data);
        PadTo4(file);
    }
    return file;
}

} // namespace

std::optional<TTrueTypeFace> TTrueTypeFace::Read(const QRawFont& font) {
    TTrueTypeFace face;
    const QByteArray head = font.fontTable("head");
    const QByteArray loca = font.fontTable("loca");
    const QByteArray glyf = font.fontTable("glyf");
    if (head.size() < 54 || loca.isEmpty() || glyf.isEmpty())
        return std::nullopt;
    for (const char* tag : KeptTables) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty())
            face.m_tables[tag] = table;
    }
    if (!face.m_tables.contains("hhea") || !face.m_tables.contains("hmtx") ||
        !face.m_tables.contains("maxp"))
        return std::nullopt;
    face.m_tables["glyf"] = glyf;
    face.m_tables["head"] = head;
    face.m_glyphCount = U16(face.m_tables["maxp"], 4);
    const int metrics = U16(face.m_tables["hhea"], 34);
    if (face.m_tables["hhea"].size() < 36 || metrics == 0 || metrics > face.m_glyphCount ||
        face.m_tables["hmtx"].size() < metrics * 4 + (face.m_glyphCount - metrics) * 2)
        return std::nullopt;
    const bool longOffsets = I16(head, 50) != 0;
    face.m_offsets.reserve(face.m_glyphCount + 1);
    for (int glyph = 0; glyph <= face.m_glyphCount; ++glyph) {
        const quint32 offset = longOffsets ? U32(loca, glyph * 4) : U16(loca, glyph * 2) * 2u;
        if (offset > static_cast<quint32>(glyf.size()) ||
            (!face.m_offsets.empty() && offset < face.m_offsets.back()))
            return std::nullopt; // a damaged index
        face.m_offsets.push_back(offset);
    }
    if (face.m_glyphCount == 0 || loca.size() < (face.m_glyphCount + 1) * (longOffsets ? 4 : 2))
        return std::nullopt;
    face.m_unitsPerEm = std::max<int>(16, U16(head, 18));
    face.m_box = {I16(head, 36), I16(head, 38), I16(head, 40), I16(head, 42)};
    const QByteArray& hhea = face.m_tables["hhea"];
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

std::vector<char16_t> TTrueTypeFace::FirstCharacters(const QRawFont& font) const {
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

QByteArray TTrueTypeFace::Glyph(quint32 glyph) const {
    if (glyph >= static_cast<quint32>(m_glyphCount))
        return {};
    const quint32 from = m_offsets[glyph];
    return m_tables.at("glyf").mid(from, m_offsets[glyph + 1] - from);
}

QByteArray TTrueTypeFace::Subset(const std::set<quint32>& glyphs) const {
    // The glyphs with the parts of the composite ones, followed breadth first.
    std::set<quint32> kept{0};
    std::vector<quint32> waiting(glyphs.begin(), glyphs.end());
    while (!waiting.empty()) {
        const quint32 glyph = waiting.back();
        waiting.pop_back();
        if (glyph >= static_cast<quint32>(m_glyphCount) || !kept.insert(glyph).second)
            continue;
        const QByteArray data = Glyph(glyph);
        if (I16(data, 0) >= 0)
            continue;
        for (qsizetype at = 10; at + 4 <= data.size();) {
            const quint16 flags = U16(data, at);
            waiting.push_back(U16(data, at + 2));
            at += 4 + ((flags & cfArgsAreWords) ? 4 : 2);
            at += (flags & cfHaveScale)      ? 2
                  : (flags & cfHaveXYScale)  ? 4
                  : (flags & cfHaveTwoByTwo) ? 8
                                             : 0;
            if (!(flags & cfMoreComponents))
                break;
        }
    }
    // Glyphs after the last one kept are dropped, with their metrics.
    const int count = static_cast<int>(*kept.rbegin()) + 1;
    QByteArray glyf;
    QByteArray loca;
    for (int glyph = 0; glyph < count; ++glyph) {
        Put32(loca, static_cast<quint32>(glyf.size()));
        if (kept.contains(glyph)) {
            glyf.append(Glyph(glyph));
            PadTo4(glyf);
        }
    }
    Put32(loca, static_cast<quint32>(glyf.size()));
    std::map<QByteArray, QByteArray> tables = m_tables;
    tables["glyf"] = glyf;
    tables["loca"] = loca;
    QByteArray& maxp = tables["maxp"];
    maxp[4] = static_cast<char>(count >> 8);
    maxp[5] = static_cast<char>(count);
    QByteArray& hhea = tables["hhea"];
    const int metrics = std::min<int>(U16(hhea, 34), count);
    hhea[34] = static_cast<char>(metrics >> 8);
    hhea[35] = static_cast<char>(metrics);
    QByteArray& hmtx = tables["hmtx"];
    hmtx.truncate(std::min<qsizetype>(hmtx.size(), metrics * 4 + (count - metrics) * 2));
    QByteArray& head = tables["head"];
    head.replace(8, 4, QByteArray(4, '\0')); // the whole file's checksum, which nothing reads
    head[50] = 0;
    head[51] = 1; // long offsets in "loca"
    return SfntFile(tables);
}

QByteArray ToUnicodeMap(const std::map<quint32, QString>& characters) {
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A block holds at most a hundred entries.
    constexpr int BlockSize = 100;
    auto entry = characters.begin();
    while (entry != characters.end()) {
        const auto count = std::min<qsizetype>(
            BlockSize, static_cast<qsizetype>(std::distance(entry, characters.end())));
        map += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype index = 0; index < count; ++index, ++entry) {
            map += '<' + QByteArray::number(entry->first, 16).rightJustified(4, '0') + "> <";
            for (const QChar unit : entry->second)
                map += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0');
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

} // namespace tessara::print
