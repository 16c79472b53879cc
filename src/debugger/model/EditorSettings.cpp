#include "debugger/model/EditorSettings.h"

#include "platform/core/Errors.h"

namespace tessara::debugger {
namespace {

constexpr int StateVersion = 6;
constexpr quint32 Bold = FontStyle::Bold;
constexpr quint32 Italic = FontStyle::Italic;

class TStateWriter {
public:
    explicit TStateWriter(TStream& stream) : m_stream(stream) {}
    void Integer(int value) { m_stream.Write<qint32>(value); }
    void Raw(quint32 value) { m_stream.Write<quint32>(value); }
    void Byte(quint8 value) { m_stream.Write<quint8>(value); }
    void Boolean(bool value) { m_stream.Write<quint8>(value ? 1 : 0); }
    void String(const QString& text) {
        const QByteArray bytes = text.toUtf8().left(0xFFFF);
        m_stream.Write<quint16>(static_cast<quint16>(bytes.size()));
        m_stream.WriteBytes(bytes);
    }

private:
    TStream& m_stream;
};

/// Checks the room of each item before reading it.
class TStateReader {
public:
    explicit TStateReader(TStream& stream) : m_stream(stream) {}
    int Integer() { return Need(4), m_stream.Read<qint32>(); }
    quint32 Raw() { return Need(4), m_stream.Read<quint32>(); }
    quint8 Byte() { return Need(1), m_stream.Read<quint8>(); }
    bool Boolean() { return Byte() != 0; }
    QString String() {
        Need(2);
        const int size = m_stream.Read<quint16>();
        Need(size);
        return QString::fromUtf8(m_stream.ReadBytes(size));
    }

private:
    void Need(qint64 size) const {
        if (m_stream.Remaining() < size)
            throw Exception(u"Неверный формат"_s);
    }
    TStream& m_stream;
};

void Read(TStateReader& in, TDebuggerWindowState& state) {
    TDebuggerEditorSettings& s = state.Settings;
    const int version = in.Integer();
    state.ReadVersion = version;
    if (version < 1)
        return;
    for (const int i : {0, 1, 2})
        s.Scheme[i] = in.Raw();
    for (int i = SchemeIndex::ReservedColour; i <= SchemeIndex::SpecialStyle; ++i)
        s.Scheme[i] = in.Raw();
    s.FontName = in.String().trimmed();
    if (s.FontName.isEmpty())
        s.FontName = u"Courier New"_s;
    s.FontSize = in.Integer();
    if (s.FontSize > 30 || s.FontSize < 0) {
        state = {};
        state.ReadVersion = version;
        return;
    }
    s.Background = in.Raw();
    s.WatchesVisible = in.Boolean();
    state.KeyboardLayout = in.String().left(9);
    state.TreeWidth = in.Integer();
    state.ValueHints = in.Boolean();
    s.Scheme[SchemeIndex::Bracket] = in.Raw();
    const int count = in.Integer();
    s.Templates.clear();
    for (int i = 0; i < count; ++i) {
        const int flag = in.Integer();
        s.Templates.push_back({in.String(), flag});
    }
    if (version < 2)
        return;
    state.Structure = in.Boolean();
    state.CallStack = in.Boolean();
    state.Assembler = in.Boolean();
    state.ValueHints = in.Boolean();
    if (version < 3)
        return;
    s.WrapMargin = in.Integer();
    s.Scheme[SchemeIndex::WrapMargin] = in.Raw();
    s.CaretStyle = in.Byte();
    if (version < 4)
        return;
    const bool folding = in.Boolean();
    const bool autoFolding = in.Boolean();
    s.Options = static_cast<quint8>(
        (s.Options & ~(EditorOption::Folding | EditorOption::AutoFolding)) |
        (folding ? EditorOption::Folding : 0) | (autoFolding ? EditorOption::AutoFolding : 0));
    s.Scheme[SchemeIndex::Folder] = in.Raw();
    s.Scheme[SchemeIndex::CaretLine] = in.Raw();
    s.AlwaysShowRegion = in.Boolean();
    s.FoldOnOpen = in.Boolean();
    if (version < 5)
        return;
    state.FunctionHints = in.Boolean();
    if (version < 6)
        return;
    state.TabsInRow = in.Boolean();
}

TEditorColorScheme Scheme(std::initializer_list<std::pair<int, quint32>> changes) {
    TEditorColorScheme scheme = TDebuggerEditorSettings::DefaultScheme();
    for (int i = SchemeIndex::ReservedStyle; i <= SchemeIndex::SpecialStyle; i += 2)
        scheme[i] = 0;
    for (const auto& [index, value] : changes)
        scheme[index] = value;
    return scheme;
}

} // namespace

TEditorColorScheme TDebuggerEditorSettings::DefaultScheme() {
    return {0x0000FF,
            0xFF0000,
            0xFFFFFF,
            0xC0C0FF,
            SystemWindowColour,
            0xFFD0D0,
            SystemButtonFaceColour,
            0xFFF8F0,
            0x000000,
            Bold,
            0x800000,
            0,
            0xFF0000,
            0,
            0x808000,
            Bold,
            0x008000,
            Italic,
            0x000080,
            Bold,
            0x800080,
            0};
}

std::vector<TCodeTemplate> TDebuggerEditorSettings::DefaultTemplates() {
    const char16_t* texts[] = {
        u"функция=// Комментарий%NEWLINE%%INDENT%%LEXEME% %CARET%;%NEWLINE%%INDENT%начало"
        u"%NEWLINE%%INDENT%%NEWLINE%%INDENT%конец;%NEWLINE%",
        u"Ж%EQUAL%=:= %CARET%",
        u"Ж+=:= %CARET%",
        u":+=:= %CARET%",
        u"начало=%LEXEME%%NEWLINE%%INDENT%  %CARET%%NEWLINE%%INDENT%конец;",
        u"от=%LEXEME% %CARET%:= до делать%NEWLINE%%INDENT%начало%NEWLINE%%INDENT%%NEWLINE%"
        u"%INDENT%конец;",
        u"попытка=%LEXEME%%NEWLINE%%INDENT%  %CARET%%NEWLINE%%INDENT%обязательно%NEWLINE%"
        u"%INDENT%конец;",
        u"пока=%LEXEME% %CARET% делать%NEWLINE%%INDENT%начало%NEWLINE%%INDENT%%NEWLINE%"
        u"%INDENT%конец;",
        u"если=%LEXEME% %CARET% тогда%NEWLINE%",
    };
    std::vector<TCodeTemplate> templates;
    for (const char16_t* text : texts)
        templates.push_back({QString::fromUtf16(text), 1});
    return templates;
}

void WriteDebuggerState(TStream& stream, const TDebuggerWindowState& state) {
    const TDebuggerEditorSettings& s = state.Settings;
    TStateWriter out(stream);
    out.Integer(StateVersion);
    for (const int i : {0, 1, 2})
        out.Raw(s.Scheme[i]);
    for (int i = SchemeIndex::ReservedColour; i <= SchemeIndex::SpecialStyle; ++i)
        out.Raw(s.Scheme[i]);
    out.String(s.FontName);
    out.Integer(s.FontSize);
    out.Raw(s.Background);
    out.Boolean(s.WatchesVisible);
    out.String(state.KeyboardLayout);
    out.Integer(state.TreeWidth);
    out.Boolean(state.ValueHints);
    out.Raw(s.Scheme[SchemeIndex::Bracket]);
    out.Integer(static_cast<int>(s.Templates.size()));
    for (const TCodeTemplate& each : s.Templates) {
        out.Integer(each.Flag);
        out.String(each.Text);
    }
    out.Boolean(state.Structure);
    out.Boolean(state.CallStack);
    out.Boolean(state.Assembler);
    out.Boolean(state.ValueHints);
    out.Integer(s.WrapMargin);
    out.Raw(s.Scheme[SchemeIndex::WrapMargin]);
    out.Byte(s.CaretStyle);
    out.Boolean(s.Options & EditorOption::Folding);
    out.Boolean(s.Options & EditorOption::AutoFolding);
    out.Raw(s.Scheme[SchemeIndex::Folder]);
    out.Raw(s.Scheme[SchemeIndex::CaretLine]);
    out.Boolean(s.AlwaysShowRegion);
    out.Boolean(s.FoldOnOpen);
    out.Boolean(state.FunctionHints);
    out.Boolean(state.TabsInRow);
}

TDebuggerWindowState ReadDebuggerState(TStream& stream) {
    stream.Seek(0);
    TDebuggerWindowState state;
    TStateReader in(stream);
    Read(in, state);
    return state;
}

const std::vector<TStylePreset>& StylePresets() {

    static const std::vector<TStylePreset> presets = {
        {u"По умолчанию"_s, TDebuggerEditorSettings::DefaultScheme(), SystemWindowColour, 0},
        {u"Классический"_s,
         Scheme({{SchemeIndex::Bracket, 0x00FFFF},
                 {SchemeIndex::Folder, SystemButtonFaceColour},
                 {SchemeIndex::CaretLine, SystemWindowColour},
                 {SchemeIndex::ReservedStyle, Bold},
                 {SchemeIndex::FontColour, 0},
                 {SchemeIndex::StringColour, 0},
                 {SchemeIndex::NumberColour, 0},
                 {SchemeIndex::CommentColour, 0x800000},
                 {SchemeIndex::CommentStyle, Italic},
                 {SchemeIndex::SplitterColour, 0}}),
         SystemWindowColour, 1},
        {u"Eclipse"_s,
         Scheme({{SchemeIndex::Bracket, 0x00FFFF},
                 {SchemeIndex::Folder, 0xFFFFFF},
                 {SchemeIndex::CaretLine, SystemWindowColour},
                 {SchemeIndex::ReservedColour, 0x55007F},
                 {SchemeIndex::ReservedStyle, Bold},
                 {SchemeIndex::FontColour, 0},
                 {SchemeIndex::StringColour, 0xFF002A},
                 {SchemeIndex::NumberColour, 0},
                 {SchemeIndex::CommentColour, 0x5F7F3F},
                 {SchemeIndex::SplitterColour, 0},
                 {SchemeIndex::SpecialColour, 0xBF9F7F}}),
         SystemWindowColour, 1},
        {u"Desert"_s,
         Scheme({{SchemeIndex::Bracket, 0xEBCE87},
                 {SchemeIndex::Folder, 0x333333},
                 {SchemeIndex::WrapMargin, 0x00889F},
                 {SchemeIndex::CaretLine, 0x333333},
                 {SchemeIndex::ReservedColour, 0x6BB7BD},
                 {SchemeIndex::ReservedStyle, Bold},
                 {SchemeIndex::FontColour, 0xFFFFFF},
                 {SchemeIndex::StringColour, 0xA0A0FF},
                 {SchemeIndex::NumberColour, 0xA0A0FF},
                 {SchemeIndex::CommentColour, 0xEBCE87},
                 {SchemeIndex::SplitterColour, 0xFFFFFF},
                 {SchemeIndex::SpecialColour, 0x8CE6F0}}),
         0x333333, 1},
    };

    return presets;
}

void ApplyPreset(TDebuggerEditorSettings& settings, int preset) {
    settings.Background = SystemWindowColour;
    settings.FontName = u"Courier New"_s;
    settings.FontSize = 10;
    settings.CaretStyle = 1;
    settings.WrapMargin = 80;
    if (preset >= 1 && preset <= 3) {
        settings.Scheme = StylePresets()[preset].Scheme;
        settings.Background = StylePresets()[preset].Background;
    } else {
        settings.Scheme = TDebuggerEditorSettings::DefaultScheme();
        settings.CaretStyle = 0;
    }
}

int MatchingPreset(const TDebuggerEditorSettings& settings) {
    const auto& presets = StylePresets();
    for (int p = 0; p < static_cast<int>(presets.size()); ++p) {
        bool same = settings.Background == presets[p].Background && settings.WrapMargin == 80 &&
                    settings.CaretStyle == presets[p].CaretStyle;
        for (int i = 0; same && i < 22; ++i) {
            if (i == SchemeIndex::Folder || i == SchemeIndex::EditLineFolder ||
                i == SchemeIndex::CaretLine)
                continue;
            const bool isStyle = i >= SchemeIndex::ReservedStyle && i % 2 == 1;
            same = isStyle ? quint8(settings.Scheme[i]) == quint8(presets[p].Scheme[i])
                           : settings.Scheme[i] == presets[p].Scheme[i];
        }
        if (same)
            return p;
    }
    return -1;
}

} // namespace tessara::debugger
