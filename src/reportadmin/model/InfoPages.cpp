#include "reportadmin/model/InfoPages.h"

#include "platform/api/ScriptProperties.h"
#include "platform/core/Checksum.h"
#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/data/StaticSet.h"

#include <cmath>

namespace tessara::reportadmin {

QString HtmlValue(QStringView text) {
    QString html;
    html.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&':
            html += u"&amp;"_s;
            continue;
        case u'<':
            html += u"&lt;"_s;
            continue;
        case u'>':
            html += u"&gt;"_s;
            continue;
        case u'"':
            html += u"&quot;"_s;
            continue;
        default:
            break;
        }
        if (IsWin1251(c)) {
            html += c;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        html += u"&#"_s + QString::number(quint32(code)) + u';';
    }
    return html;
}

QString NbspIfBlank(const QString& text) {
    return text.trimmed().isEmpty() ? u"&nbsp;"_s : text;
}

QString NbspIfEmpty(const QString& text) {
    return text.isEmpty() ? u"&nbsp"_s : text;
}

double VersionDate(const Variant& value) {
    const QString text = value.ToString();
    if (text.isEmpty())
        return 0;
    return TryStrToDateTime(text).value_or(0);
}

namespace {

/// The name of the tag that starts `tag`, lower case, with its "/" when it closes.
QString TagName(QStringView tag) {
    qsizetype end = 1;
    if (end < tag.size() && tag[end] == u'/')
        ++end;
    while (end < tag.size() && tag[end].isLetterOrNumber())
        ++end;
    return tag.sliced(1, end - 1).toString().toLower();
}

/// The tag with `style={…}` written as `style="…"`.
QString QuotedStyle(QString tag) {
    static const QString Braced = u"style={"_s;
    for (qsizetype at = tag.indexOf(Braced, 0, Qt::CaseInsensitive); at >= 0;
         at = tag.indexOf(Braced, at, Qt::CaseInsensitive)) {
        const qsizetype close = tag.indexOf(u'}', at);
        if (close < 0)
            break;
        tag[at + 6] = u'"';
        tag[close] = u'"';
    }
    return tag;
}

} // namespace

QString DisplayHtml(const QString& page) {
    static const QString Nbsp = u"&nbsp"_s;
    QString shown;
    shown.reserve(page.size() + page.size() / 16);
    bool rowOpen = false;
    for (qsizetype i = 0; i < page.size(); ++i) {
        const QChar c = page[i];
        if (c == u'<') {
            // Values are escaped, so every "<" opens a tag of the page itself.
            qsizetype end = page.indexOf(u'>', i);
            end = end < 0 ? page.size() - 1 : end;
            const QString tag = page.sliced(i, end - i + 1);
            const QString name = TagName(tag);
            // A browser opens the row that cells outside of one need.
            if ((name == u"th" || name == u"td") && !rowOpen)
                shown += u"<tr>"_s;
            if (name == u"th" || name == u"td" || name == u"tr")
                rowOpen = true;
            else if (name == u"/tr" || name == u"table" || name == u"/table")
                rowOpen = false;
            shown += QuotedStyle(tag);
            i = end;
            continue;
        }
        if (c == u'&' && QStringView(page).sliced(i).startsWith(Nbsp) &&
            (i + Nbsp.size() >= page.size() || page[i + Nbsp.size()] != u';')) {
            shown += u"&nbsp;"_s;
            i += Nbsp.size() - 1;
            continue;
        }
        shown += c;
    }
    return shown;
}

QByteArray SavedHtml(const QString& page) {
    static const QString Charset =
        u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"_s;
    QString saved = page;
    const qsizetype html = saved.indexOf(u"<html>"_s, 0, Qt::CaseInsensitive);
    if (html >= 0)
        saved.insert(html + 6, Charset);
    else
        saved.prepend(Charset);
    return ToWin1251(saved) + "\r\n";
}

// The template version page

QString VersionInfoRow(const QString& name, const TTemplateVersion& version) {
    QString style;
    if (!version.buildDate.isEmpty() && !version.changeDate.isEmpty() &&
        VersionDate(version.buildDate) < VersionDate(version.changeDate))
        style = u"style=\"color:red\""_s;
    if (version.version.isEmpty())
        style = u"style=\"color:green\""_s;
    QString row = u"<tr "_s + style + u">\r\n"_s;
    for (const QString* cell :
         {&name, &version.buildDate, &version.version, &version.lastChangeVersion,
          &version.lastChangeBuildTime, &version.changeDate})
        row += u"  <td>"_s + NbspIfBlank(HtmlValue(*cell)) + u"</td>\r\n"_s;
    return row + u"</tr>\r\n"_s;
}

QString VersionErrorRow(const QString& name, const QString& error) {
    QString row = u"<tr style={color:red}>\r\n  <td>"_s + NbspIfBlank(HtmlValue(name)) +
                  u"</td>\r\n  <td>Ошибка при открытии шаблона.<br>"_s + HtmlValue(error) +
                  u"</td>\r\n"_s;
    for (int i = 0; i < 4; ++i)
        row += u"  <td>&nbsp;</td>\r\n"_s;
    return row + u"</tr>\r\n"_s;
}

QString VersionPageStart() {
    QString page = u" <html> <body bgColor=\"gray\" >"
                   u"<Table align=center BorderColor=\"gray\" border=5 bgColor=\"white\" >"_s;
    for (const QStringView column :
         {u"Шаблон", u"Дата Сборки", u"Версия", u"Версия последнего изменения",
          u"Время сборки версии последнего изменения"})
        page += u"<th bgColor = #99ccff >"_s + column.toString() + u"</th>"_s;
    return page + u"<th bgColor = #99ccff >Дата изменения</th></tr>"_s;
}

QString VersionPageEnd() {
    return u"</tr></table> </body> </html> "_s;
}

// The script page

std::unique_ptr<TStaticSet> CreateScriptInfoTable() {
    auto table = std::make_unique<TStaticSet>();
    table->AddField(u"Way"_s, TFieldType::String, 255);
    table->AddField(u"Version"_s, TFieldType::String, 100);
    // Day numbers, as text.
    table->AddField(u"UpdateTime"_s, TFieldType::String, 15);
    table->AddField(u"CreateTime"_s, TFieldType::String, 15);
    table->AddField(u"CreateUser"_s, TFieldType::String, 255);
    table->AddField(u"UpdateUser"_s, TFieldType::String, 255);
    table->AddField(u"CheckSum"_s, TFieldType::Boolean);
    table->AddField(u"IsProgram"_s, TFieldType::Boolean);
    table->SetIndexFieldNames(u"Way"_s);
    table->Open();
    return table;
}

void TUpdateHistogram::CountUpdateTime(double time) {
    const auto thousandths = qint64(std::trunc(time * 1000));
    const auto found = m_index.constFind(thousandths);
    if (found != m_index.cend()) {
        ++m_counts[*found].second;
        return;
    }
    m_index.insert(thousandths, m_counts.size());
    m_counts.emplace_back(double(thousandths) / 1000, 1);
}

double TUpdateHistogram::Common() const {
    const std::pair<double, int>* best = nullptr;
    for (const auto& count : m_counts)
        if (!best || count.second > best->second)
            best = &count;
    return best ? best->first : 0;
}

namespace {

QString DayNumberText(double days) {
    return QString::number(days, 'g', 14);
}

/// The stored checksum; one that is no number matches nothing.
std::optional<qint64> StoredChecksum(const Ref<IScriptProperties>& properties) {
    if (!properties)
        return 0;
    const Variant value = properties->Value(u"crc32"_s);
    if (!value.HasValue())
        return 0;
    if (value.IsNumber())
        return value.ToInt64();
    bool number = false;
    const qint64 stored = value.ToString().trimmed().toLongLong(&number);
    return number ? std::optional(stored) : std::nullopt;
}

} // namespace

struct TScriptScan::TFolder {
    Ref<IRegistryNode> node;
    bool hasEntries = false;
};

TScriptScan::TScriptScan(IRegistryKey& key, IScriptPropertyProvider* properties,
                         const QString& registryRoot, TStaticSet& others, TStaticSet& libraries)
    : m_key(key), m_properties(properties), m_registryRoot(registryRoot), m_others(others),
      m_libraries(libraries) {}

TScriptScan::~TScriptScan() = default;

TScriptScan::TFolder& TScriptScan::Folder(const QString& folder) {
    const QString key = FoldCase(folder);
    if (const auto found = m_folders.constFind(key); found != m_folders.cend())
        return **found;
    auto made = std::make_shared<TFolder>();
    made->node = m_key.OpenNode(folder);
    made->hasEntries = made->node && made->node->Exists() && !made->node->EntryNames().isEmpty();
    return **m_folders.insert(key, std::move(made));
}

void TScriptScan::ScanScriptList(const QString& folder, TStaticSet& target,
                                 const TStaticSet& names) {
    if (!names.Active())
        return;
    names.ForEachRecord([&] { ScanScript(target, folder, names[u"Name"_s].AsString()); });
}

void TScriptScan::ScanScript(TStaticSet& target, const QString& folder, const QString& name) {
    // Depth first, as the includes stand in the text, without recursion: a long chain of
    // includes needs no deep stack.
    std::vector<TStep> pending{{&target, folder, name}};
    while (!pending.empty()) {
        const TStep step = std::move(pending.back());
        pending.pop_back();
        const std::optional<QString> script = Add(*step.target, step.folder, step.name);
        if (!script)
            continue;
        const auto includes = Includes(*script, m_registryRoot);
        for (auto include = includes.rbegin(); include != includes.rend(); ++include) {
            TStaticSet& into =
                SameText(ExtractFileExt(include->second), u".lib") ? m_libraries : m_others;
            pending.push_back({&into, include->first, include->second});
        }
    }
}

std::optional<QString> TScriptScan::Add(TStaticSet& target, const QString& folder,
                                        const QString& name) {
    if (folder.isEmpty())
        return std::nullopt;
    const TFolder& place = Folder(folder);
    if (!place.hasEntries)
        return std::nullopt;
    const Ref<IRegistryEntry> entry = place.node->Entry(name);
    if (!entry || !entry->Exists())
        return std::nullopt;
    const QString way = folder + u'\\' + name;
    QSet<QString>& ways = m_ways[&target];
    const QString folded = FoldCase(way);
    if (ways.contains(folded))
        return std::nullopt;
    ways.insert(folded);

    target.Append();
    target[u"Way"_s].SetValue(way);
    const Ref<IScriptProperties> properties =
        m_properties ? m_properties->Properties(*entry) : nullptr;
    if (properties) {
        const Variant version = properties->Value(u"version"_s);
        if (version.HasValue())
            target[u"Version"_s].SetValue(version.ToString());
    }
    QString script = entry->AsString();
    target[u"IsProgram"_s].SetValue(entry->DataType() == RegType::Program);
    const std::optional<qint64> stored = StoredChecksum(properties);
    target[u"CheckSum"_s].SetValue(stored && qint64(Crc32(ToWin1251(script))) == *stored);
    if (const std::optional<TRegistryAudit> audit = entry->Audit()) {
        m_histogram.CountUpdateTime(audit->UpdateDate);
        if (audit->CreateDate != 0)
            target[u"CreateTime"_s].SetValue(DayNumberText(audit->CreateDate));
        if (audit->UpdateDate != 0)
            target[u"UpdateTime"_s].SetValue(DayNumberText(audit->UpdateDate));
        target[u"CreateUser"_s].SetValue(audit->CreateUser);
        target[u"UpdateUser"_s].SetValue(audit->UpdateUser);
    }
    target.Post();
    return script;
}

std::vector<std::pair<QString, QString>> TScriptScan::Includes(const QString& script,
                                                               const QString& registryRoot) {
    static const QString Directive = u"включить"_s;
    std::vector<std::pair<QString, QString>> includes;
    // The directive word is looked for as written in lower case: "Включить" is no directive.
    QStringView text = script;
    for (qsizetype at = text.indexOf(Directive); at >= 0; at = text.indexOf(Directive)) {
        text = text.sliced(at + Directive.size()).trimmed();
        // The path stands between two quotes before the first ";".
        const qsizetype end = text.indexOf(u';');
        QStringView path = end > 1 ? text.sliced(1, end - 1).trimmed() : QStringView();
        path.chop(std::min<qsizetype>(1, path.size()));
        if (SameText(path, u"project") || SameText(path, u"oldproject"))
            continue;
        QString full = path.toString();
        if (full.startsWith(u'\\'))
            full.prepend(registryRoot + u"\\Ресурсы"_s);
        const qsizetype slash = full.lastIndexOf(u'\\');
        if (slash < 0)
            continue; // no folder: not followed
        includes.emplace_back(full.first(slash), full.sliced(slash + 1));
    }
    return includes;
}

namespace {

const QString CellEnd = u"</font></td>"_s;

QString TimeText(const QString& stored) {
    if (stored.isEmpty())
        return u"&nbsp"_s;
    return HtmlValue(DateTimeToStr(stored.toDouble()));
}

} // namespace

void AppendScriptTable(const TStaticSet& table, const QString& title, QString& page,
                       double commonTime) {
    page += u"<h2 align=\"center\"><b><i><font color=\"#000080\">"_s + HtmlValue(title) +
            u"</font></i></b></h2>"_s + u"<table border=\"1\" cellspacing=\"0\" width=\"100%\">"_s;
    page += u"<tr><th bgcolor=\"#99CCFF\"><font size=\"2\">Макрос</font></th>"_s;
    for (const QStringView column :
         {u"Версия", u"Дата создания", u"Автор", u"Дата изменения", u"Изменил"})
        page +=
            u"<th bgcolor=\"#99CCFF\"><font size=\"2\">"_s + column.toString() + u"</font></th>"_s;
    table.ForEachRecord([&] {
        QString colour;
        if (table[u"IsProgram"_s].AsBoolean()) {
            const QString updated = table[u"UpdateTime"_s].AsString();
            if (!table[u"CheckSum"_s].AsBoolean())
                colour = u"color=\"#FF0000\""_s;
            else if (!updated.isEmpty() && std::abs(updated.toDouble() - commonTime) > 0.01)
                colour = u"color=\"#008000\""_s;
        }
        const auto text = [&](QStringView field) {
            return NbspIfEmpty(HtmlValue(table[field.toString()].AsString()));
        };
        const QString cell = u"<td><font size=\"2\""_s + colour + u'>';
        const QString timeCell = u"<td nowrap><font size=\"2\""_s + colour + u'>';
        page += u"<tr><td><font size=\"2\" "_s + colour + u'>' + text(u"Way") + CellEnd;
        page += cell + text(u"Version") + CellEnd;
        page += timeCell + TimeText(table[u"CreateTime"_s].AsString()) + CellEnd;
        page += cell + text(u"CreateUser") + CellEnd;
        page += timeCell + TimeText(table[u"UpdateTime"_s].AsString()) + CellEnd;
        page += cell + text(u"UpdateUser") + CellEnd;
    });
    page += u"</table>"_s;
}

QString ScriptInfoPage(IRegistryKey& key, IScriptPropertyProvider* properties,
                       const QString& registryRoot, const std::vector<TScriptSource>& sources) {
    const QStringList titles{u"Алгоритмы"_s, u"Скрипты"_s, u"События"_s, u"Библиотеки"_s,
                             u"Прочие скрипты"_s};
    std::vector<std::unique_ptr<TStaticSet>> tables;
    for (qsizetype i = 0; i < titles.size(); ++i)
        tables.push_back(CreateScriptInfoTable());
    TStaticSet& libraries = *tables[3];
    TStaticSet& others = *tables[4];
    TScriptScan scan(key, properties, registryRoot, others, libraries);
    for (size_t i = 0; i < sources.size() && i < 3; ++i)
        if (sources[i].names)
            scan.ScanScriptList(sources[i].folder, *tables[i], *sources[i].names);
    const double common = scan.Histogram().Common();
    QString page = u"<html><body>"_s;
    for (qsizetype i = 0; i < titles.size(); ++i)
        AppendScriptTable(*tables[i], titles[i], page, common);
    return page + u"</html></body>"_s;
}

} // namespace tessara::reportadmin
