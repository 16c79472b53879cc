#include "plugins/exchange/RegistryDataExchange.h"

#include "plugins/exchange/XmlOut.h"

#include "columnedit/model/TableEntries.h"
#include "framework/model/DataSetXML.h"
#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"
#include "platform/data/HexText.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RegistryRows.h"

#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <cstring>

namespace tessara::exchange {

using namespace columnedit;

namespace {

const QString RootMacro = u"%root%"_s;
constexpr int ProtocolsKept = 25;
constexpr double ProtocolDays = 400;

bool IsTextType(int type) {
    return type == RegType::String || type == RegType::Program || type == RegType::FileName ||
           type == RegType::Layout;
}

QString AsciiLower(QString text) {
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return text;
}

int IntAttribute(XmlElement element, QAnyStringView name, int fallback) {
    const std::optional<QString> text = element.FindAttribute(name);
    if (!text)
        return fallback;
    return TryStrToInt(*text).value_or(fallback);
}

/// The registry keeps Windows-1251 text: a character outside it, which an error message may quote,
/// is stored as its code.
QString Storable(const QString& text) {
    if (IsWin1251(text))
        return text;
    QString result;
    for (const QChar c : text)
        result += IsWin1251(c) ? QString(c) : u"U+"_s + QString::number(c.unicode(), 16).toUpper();
    return result;
}

} // namespace

QString EncodeValueText(int type, const QByteArray& data) {
    switch (type) {
    case RegType::Integer:
        return QString::number(ValueNumber<qint32>(data));
    case RegType::Float:
        return FloatToStr(ValueNumber<double>(data));
    case RegType::Boolean:
        return ValueNumber<qint16>(data) != 0 ? u"1"_s : u"0"_s;
    default:
        return IsTextType(type) ? FromWin1251(data) : Bin2HexStr(data);
    }
}

QByteArray DecodeValueText(int type, const QString& text) {
    switch (type) {
    case RegType::Integer:
        if (text.trimmed().isEmpty())
            return NumberBytes<qint32>(0);
        return NumberBytes<qint32>(StrToInt(text));
    case RegType::Float: {
        QString number = text.trimmed();
        if (number.isEmpty())
            return NumberBytes<double>(0);
        number.replace(u',', u'.');
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (!ok)
            throw EConvertError(u"\"%1\" не является числом"_s.arg(text));
        return NumberBytes<double>(value);
    }
    case RegType::Boolean:
        return NumberBytes<qint16>(text == u"0" ? 0 : -1);
    default:
        return IsTextType(type) ? ToWin1251(text) : Hex2BinStr(text);
    }
}

bool PathWithin(const QString& path, const QString& base, bool under) {
    if (base.isEmpty())
        return true;
    const QString folded = AsciiLower(path);
    const QString foldedBase = AsciiLower(base);
    if (folded == foldedBase)
        return true;
    return under && folded.size() > foldedBase.size() && folded.startsWith(foldedBase) &&
           folded[foldedBase.size()] == u'\\';
}

/// A default parameter of the values below an element.
struct TRegistryDataExchange::TDefParam {
    int Flags = 0;
    QString Name;
    XmlElement Source;
    int Type = 0;
    int Recursive = 0;
};

/// An error that the step list that raised it has logged already.
class TRegistryDataExchange::EReported : public EExchange {
public:
    using EExchange::EExchange;
};

TRegistryDataExchange::TRegistryDataExchange(QString rootName) : m_rootName(std::move(rootName)) {}

TRegistryDataExchange::~TRegistryDataExchange() = default;

const QStringList& TRegistryDataExchange::Changed() const {
    if (!m_changedListed) {
        m_changed = QStringList(m_changedNames.begin(), m_changedNames.end());
        m_changedListed = true;
    }
    return m_changed;
}

void TRegistryDataExchange::SetRegistry(Ref<IRegistry> registry) {
    m_registry = std::move(registry);
    m_branch = nullptr;
}

void TRegistryDataExchange::Begin(const QString& branch, int flags, const QString& names) {
    m_names.clear();
    for (const QString& name : FromCommaText(names)) {
        if (!name.isEmpty())
            m_names << FoldCase(name);
    }
    m_names.sort();
    m_names.removeDuplicates();
    m_branch = m_registry->Key(branch);
    m_flags = flags;
}

bool TRegistryDataExchange::Passes(const QString& name) const {
    return m_names.isEmpty() || m_names.contains(FoldCase(name));
}

QString TRegistryDataExchange::ToRootMacro(const QString& path) const {
    if (!(m_flags & ExchangeFlag::RootMacro) || m_rootName.isEmpty())
        return path;
    if (path.compare(m_rootName, Qt::CaseInsensitive) == 0)
        return RootMacro;
    if (path.startsWith(m_rootName + u'\\'))
        return RootMacro + path.mid(m_rootName.size());
    return path;
}

QString TRegistryDataExchange::FromRootMacro(const QString& path) const {
    if (path.compare(RootMacro, Qt::CaseInsensitive) == 0)
        return m_rootName;
    if (path.startsWith(RootMacro + u'\\'))
        return m_rootName + path.mid(RootMacro.size());
    return path;
}

Ref<IRegistryNode> TRegistryDataExchange::Node(const QString& path) const {
    return m_branch->OpenNode(path);
}

// ---- Export ------------------------------------------------------------------------------------

void TRegistryDataExchange::ExportToFile(const QString& fileName, const QString& branch, int format,
                                         int flags, const QString& names, const QString& path) {
    if (!m_registry)
        return;
    if (format == FormatByExtension) {
        const QString suffix = QFileInfo(fileName).suffix().toLower();
        format = suffix == u"xml" || suffix == u"xrg" ? FormatXml : FormatTable;
    }
    if (format != FormatXml && format != FormatTable)
        throw Exception(u"Неверно указан тип данных [FormatType]"_s);
    Begin(branch, flags, names);
    m_done = 0;
    QString target = path;
    if (target.endsWith(u'\\'))
        target.chop(1);
    if (format == FormatTable) {
        WhileReading(*m_registry, [&] { ExportTable(fileName, target); });
        return;
    }
    const bool indented = !(flags & ExchangeFlag::NotFormatted);
    const bool deleteMode = flags & ExchangeFlag::DeleteMode;
    if ((flags & ExchangeFlag::Append) && FileExists(fileName)) {
        TXmlDocument document = TXmlDocument::Load(fileName);
        if (!document.Root())
            document.CreateRoot("registry");
        TTreeOut out(document.Root());
        WhileReading(*m_registry, [&] { WritePath(out, target, deleteMode); });
        SaveFile(fileName, document.ToBytes(indented));
        return;
    }
    TStreamOut out(indented);
    out.Start("registry"_L1);
    WhileReading(*m_registry, [&] { WritePath(out, target, deleteMode); });
    SaveFile(fileName, out.Bytes());
}

void TRegistryDataExchange::ExportPath(TXmlDocument& document, const QString& path,
                                       bool deleteMode) {
    if (!m_registry)
        return;
    const int kept = m_flags;
    m_branch = m_registry->Key();
    m_flags = ExchangeFlag::Recursive | ExchangeFlag::Append |
              (deleteMode ? ExchangeFlag::DeleteMode : 0);
    try {
        if (!document.Root())
            document.CreateRoot("registry");
        if (!document.Root())
            throw EXML(u"Нет корневого элемента документа"_s);
        TTreeOut out(document.Root());
        WhileReading(*m_registry, [&] { WritePath(out, path, deleteMode); });
    } catch (...) {
        m_flags = kept;
        throw;
    }
    m_flags = kept;
}

void TRegistryDataExchange::WritePath(TXmlOut& out, const QString& path, bool deleteMode) {
    const bool recursive = m_flags & ExchangeFlag::Recursive;
    if (!path.isEmpty()) {
        if (deleteMode) {
            out.Element("delnode"_L1, "path"_L1, ToRootMacro(path));
            return;
        }
        const Ref<IRegistryNode> node = Node(path);
        if (!node->Exists())
            return;
        WriteNode(out, *node, path, false, recursive);
        return;
    }
    if (!recursive)
        return;
    for (const QString& top : m_branch->TopNames())
        WriteNode(out, *Node(top), {}, deleteMode, true);
}

void TRegistryDataExchange::WriteNode(TXmlOut& out, IRegistryNode& node, const QString& path,
                                      bool deleteMode, bool recurse) {
    const QString shown = path.isEmpty() ? node.Name() : ToRootMacro(path);
    if (deleteMode) {
        out.Element("delnode"_L1, "path"_L1, shown);
        return;
    }
    out.Start("node"_L1);
    out.Attribute("path"_L1, shown);
    if (m_flags & ExchangeFlag::DeleteValues) {
        for (const QString& name : m_names)
            out.Element("delvalue"_L1, "name"_L1, name);
    } else {
        for (const QString& name : node.EntryNames()) {
            if (!Passes(name))
                continue;
            const Ref<IRegistryEntry> entry = node.Entry(name);
            const QString stored = entry->Name();
            WriteValue(out, *entry, stored);
            if (!(m_flags & ExchangeFlag::NoParams))
                WriteParams(out, *entry, stored);
        }
    }
    if (recurse) {
        for (const QString& child : node.ChildNames())
            WriteNode(out, *node.OpenNode(child), {}, false, true);
    }
    out.End();
}

void TRegistryDataExchange::WriteValue(TXmlOut& out, IRegistryEntry& entry, const QString& name) {
    ++m_done;
    const int type = entry.DataType();
    out.Start("value"_L1);
    out.Attribute("type"_L1, QString::number(type));
    out.Attribute("name"_L1, name);
    if (type != RegType::Table || (m_flags & ExchangeFlag::HexTables)) {
        out.Text(EncodeValueText(type, entry.Data()));
        out.End();
        return;
    }
    TStaticSet table;
    TStream stream(entry.Data());
    ReadTableEntryEx(table, stream);
    XmlElement tableElement = out.StartTree("table");
    if (!table.KeyFieldNames.isEmpty())
        tableElement.SetAttribute("key", table.KeyFieldNames);
    if (!table.GetParam(UserFieldsParam).isEmpty())
        tableElement.SetAttribute("userfields", table.GetParam(UserFieldsParam));
    if (table.Active()) {
        table.First();
        DataSetToXML(&table, tableElement, 10);
    }
    out.EndTree(tableElement);
    out.End();
}

void TRegistryDataExchange::WriteParams(TXmlOut& out, IRegistryEntry& entry,
                                        const QString& valueName) {
    const auto write = [&](const QString& type, const QString& name, const QString& text) {
        out.Start("param"_L1);
        out.Attribute("value"_L1, valueName);
        out.Attribute("type"_L1, type);
        out.Attribute("name"_L1, name);
        out.Text(text);
        out.End();
    };
    for (const QString& name : entry.ParamNames()) {
        if (name.compare(u"Export", Qt::CaseInsensitive) == 0)
            continue;
        const Ref<IRegistryValue> param = entry.Param(name);
        write(QString::number(param->DataType()), param->Name(),
              EncodeValueText(param->DataType(), param->Data()));
    }
    if ((m_flags & ExchangeFlag::ExporterStamp) && entry.DataType() == RegType::Program)
        write(u"3"_s, u"Export"_s,
              ComputerName() + u'\\' + UserName() + u'\\' + DateTimeToStr(Now()));
}

// ---- Import ------------------------------------------------------------------------------------

void TRegistryDataExchange::ImportFromFile(const QString& fileName, const QString& branch,
                                           int format, int flags, const QString& names,
                                           const QString& path) {
    if (!m_registry)
        return;
    if (!FileExists(fileName))
        throw Exception(u"Не найден указанный файл ["_s + fileName + u']');
    m_protocol.clear();
    m_changedNames.clear();
    m_changed.clear();
    m_changedListed = true;
    m_total = 0;
    m_done = 0;
    Begin(branch, flags, names);
    QString base = path;
    if (base.endsWith(u'\\'))
        base.chop(1);
    if (format == FormatByExtension) {
        const QString suffix = QFileInfo(fileName).suffix().toLower();
        format = suffix == u"xml" || suffix == u"xrg" ? FormatXml : FormatTable;
    }
    if (format == FormatTable) {
        InTransaction(*m_registry, [&] { ImportTable(fileName, base); });
        return;
    }
    std::exception_ptr failure;
    try {
        if (format != FormatXml)
            throw Exception(u"Неверно указан тип данных [FormatType]"_s);
        InTransaction(*m_registry, [&] { ImportXml(fileName, base); });
    } catch (const EReported&) {
        failure = std::current_exception();
    } catch (const std::exception& error) {
        LogError(ErrorText(error));
        failure = std::current_exception();
    }
    if (!(flags & ExchangeFlag::NoProtocol))
        StoreProtocol(QFileInfo(fileName).fileName());
    if (failure)
        std::rethrow_exception(failure);
}

void TRegistryDataExchange::ImportXml(const QString& fileName, const QString& base) {
    const TXmlDocument document = TXmlDocument::Load(fileName);
    const XmlElement root = document.Root();
    // The total counts the values of every node element, nested ones too.
    std::vector<XmlElement> pending{root};
    while (!pending.empty()) {
        const XmlElement element = pending.back();
        pending.pop_back();
        for (XmlElement node : element.Children("node")) {
            for ([[maybe_unused]] XmlElement value : node.Children("value"))
                ++m_total;
            pending.push_back(node);
        }
    }
    ReadElement(root, base, {}, 0, {});
}

void TRegistryDataExchange::ReadElement(XmlElement element, const QString& base,
                                        const QString& path, int itemFlags,
                                        const std::vector<TDefParam>& inherited) {
    QString current;
    try {
        const int flags = IntAttribute(element, "flags", 0);
        if (!path.isEmpty() && (flags & (ItemFlag::OnlyCreate | ItemFlag::OnlyOverwrite))) {
            const bool exists = Node(path)->Exists();
            bool skip = false;
            if ((flags & ItemFlag::OnlyCreate) && exists) {
                DoNodeEvent(path, 0, TExchangeKind::SkipExisting, skip);
                return;
            }
            if ((flags & ItemFlag::OnlyOverwrite) && !exists) {
                DoNodeEvent(path, 0, TExchangeKind::SkipMissing, skip);
                return;
            }
        }
        itemFlags = IntAttribute(element, "itemflags", itemFlags);
        std::vector<TDefParam> params = inherited;
        for (XmlElement item : element.Children("defparam")) {
            TDefParam param{IntAttribute(item, "flags", 0), item.Attribute("name"), item,
                            IntAttribute(item, "type", 0), IntAttribute(item, "recursive", 0)};
            const auto same = std::find_if(params.begin(), params.end(), [&](const TDefParam& p) {
                return p.Name.compare(param.Name, Qt::CaseInsensitive) == 0;
            });
            if (same != params.end())
                *same = param;
            else
                params.push_back(param);
        }
        const bool recursive = m_flags & ExchangeFlag::Recursive;
        if (!path.isEmpty() && PathWithin(path, base, recursive))
            ReadValues(element, path, itemFlags, params);
        if (!recursive && !path.isEmpty() && !PathWithin(base, path, true))
            return;
        std::erase_if(params, [](const TDefParam& p) { return p.Recursive != 0; });
        const auto childPath = [&](XmlElement child) {
            const QString own = child.Attribute("path");
            return path.isEmpty() ? FromRootMacro(own) : path + u'\\' + own;
        };
        for (XmlElement item : element.Children("delnode")) {
            current = childPath(item);
            if (!m_names.isEmpty() || !PathWithin(current, base, recursive))
                continue;
            const Ref<IRegistryNode> node = Node(current);
            const TExchangeKind kind =
                node->Exists() ? TExchangeKind::Delete : TExchangeKind::Absent;
            bool skip = false;
            DoNodeEvent(current, 0, kind, skip);
            if (skip)
                continue;
            node->Delete();
            DoNodeEvent(current, 1, kind, skip);
        }
        for (XmlElement item : element.Children("node")) {
            current = childPath(item);
            ReadElement(item, base, current, itemFlags, params);
        }
    } catch (const EReported&) {
        throw;
    } catch (const std::exception& error) {
        LogError(ErrorText(error));
        throw EReported(
            u"При импорте \"%1\" произошла ошибка:\r\n%2"_s.arg(current, ErrorText(error)));
    }
}

void TRegistryDataExchange::ReadValues(XmlElement element, const QString& path, int itemFlags,
                                       const std::vector<TDefParam>& params) {
    const Ref<IRegistryNode> node = Node(path);
    const TExchangeKind kind = node->Exists() ? TExchangeKind::Modify : TExchangeKind::Create;
    bool skip = false;
    DoNodeEvent(path, 0, kind, skip);
    if (skip)
        return;
    DoNodeEvent(path, 1, kind, skip);
    for (XmlElement item : element.Children("delvalue")) {
        const QString name = item.Attribute("name");
        if (!Passes(name))
            continue;
        const Ref<IRegistryEntry> entry = node->Entry(name);
        const bool existed = entry->Exists();
        const TExchangeKind deleteKind = existed ? TExchangeKind::Delete : TExchangeKind::Absent;
        skip = false;
        DoValueEvent(path, name, skip, {}, deleteKind, 0);
        if (skip)
            continue;
        entry->Delete();
        if (existed)
            DoValueEvent(path, name, skip, {}, deleteKind, 1);
    }
    for (XmlElement item : element.Children("value"))
        ReadValue(item, *node, itemFlags, params);
    ReadParams(element, *node, itemFlags);
}

void TRegistryDataExchange::ReadValue(XmlElement element, IRegistryNode& node, int itemFlags,
                                      const std::vector<TDefParam>& params) {
    const QString path = node.Path();
    const QString name = element.Attribute("name");
    if (!Passes(name))
        return;
    try {
        const Ref<IRegistryEntry> entry = node.Entry(name);
        const int flags = IntAttribute(element, "flags", itemFlags);
        const bool exists = entry->Exists();
        bool skip = false;
        if (exists && (flags & ItemFlag::OnlyCreate)) {
            DoValueEvent(path, name, skip, {}, TExchangeKind::SkipExisting, 0);
        } else if (!exists && (flags & ItemFlag::OnlyOverwrite)) {
            DoValueEvent(path, name, skip, {}, TExchangeKind::SkipMissing, 0);
        } else {
            const TExchangeKind kind = exists ? TExchangeKind::Modify : TExchangeKind::Create;
            DoValueEvent(path, name, skip, {}, kind, 0);
            if (!skip) {
                const int type = IntAttribute(element, "type", 0);
                m_message.clear();
                QByteArray data;
                if (type == RegType::Table)
                    data = ReadTable(element, exists && entry->DataType() == RegType::Table
                                                  ? entry->Data()
                                                  : QByteArray());
                else
                    data = DecodeValueText(type, element.Text());
                entry->SetData(data, type);
                DoValueEvent(path, name, skip, m_message, kind, 1);
                m_message.clear();
            }
        }
        ++m_done;
        if (OnProgress)
            OnProgress(m_done, m_total, path + u'\\' + name);
        // Defaults go only to a value that is there after the step: setting a parameter of a
        // missing one would make it exist, empty.
        if (entry->Exists())
            ApplyDefaults(*entry, params);
    } catch (const std::exception& error) {
        LogError(ErrorText(error));
        throw EReported(
            u"При импорте \"%1\\%2\" возникла ошибка:\r\n%3"_s.arg(path, name, ErrorText(error)));
    }
}

void TRegistryDataExchange::ReadParams(XmlElement element, IRegistryNode& node, int itemFlags) {
    const QString path = node.Path();
    QString valueName;
    QString paramName;
    try {
        for (XmlElement item : element.Children("delparam")) {
            valueName = item.Attribute("value");
            paramName = item.Attribute("name");
            const Ref<IRegistryEntry> entry = node.Entry(valueName);
            if (Passes(valueName) && entry->Exists())
                entry->Param(paramName)->Delete();
        }
        for (XmlElement item : element.Children("param")) {
            valueName = item.Attribute("value");
            paramName = item.Attribute("name");
            const Ref<IRegistryEntry> entry = node.Entry(valueName);
            if (!Passes(valueName) || !entry->Exists())
                continue;
            const Ref<IRegistryValue> param = entry->Param(paramName);
            const int flags = IntAttribute(item, "flags", itemFlags);
            const bool exists = param->Exists();
            if ((exists && (flags & ItemFlag::OnlyCreate)) ||
                (!exists && (flags & ItemFlag::OnlyOverwrite)))
                continue;
            const int type = IntAttribute(item, "type", 0);
            param->SetData(DecodeValueText(type, item.Text()), type);
        }
    } catch (const std::exception& error) {
        LogError(ErrorText(error));
        throw EReported(u"При импорте \"%1\\%2:%3\" возникла ошибка:\r\n%4"_s.arg(
            path, valueName, paramName, ErrorText(error)));
    }
}

QByteArray TRegistryDataExchange::ReadTable(XmlElement element, const QByteArray& existing) {
    TStaticSet table;
    if (!element.Child()) {
        const QByteArray decoded = Hex2BinStr(element.Text());
        if (existing.isEmpty())
            return decoded;
        TStream old(existing);
        ReadTableEntryEx(table, old, CombineFlag::Replace);
        if (!table.Active() || table.IsEmpty())
            return decoded;
        TStream stream(decoded);
        ReadTableEntryEx(table, stream, 0);
        TStream result;
        WriteTableEntry(table, result);
        return result.Bytes();
    }
    if (!existing.isEmpty()) {
        TStream old(existing);
        ReadTableEntryEx(table, old, CombineFlag::Replace);
    }
    const auto addMessage = [this](const QString& text) {
        m_message = m_message.isEmpty() ? text : m_message + u" | "_s + text;
    };
    if (table.Active() && !table.IsEmpty()) {
        for (XmlElement item : element.Children("delete")) {
            const QString filter = item.Attribute("filter");
            table.SetFilter(filter);
            table.SetFiltered(true);
            int count = 0;
            table.First();
            while (!table.IsEmpty()) {
                table.Delete();
                ++count;
            }
            table.SetFiltered(false);
            table.SetFilter({});
            addMessage(u"Фильтр \"%1\" удалил %2 строк."_s.arg(filter).arg(count));
        }
    }
    if (table.FieldCount() > 0) {
        for (XmlElement item : element.Children("deletefield")) {
            const QString name = item.Attribute("name");
            if (!table.FindField(name)) {
                addMessage(u"Поле \"%1\" не найдено."_s.arg(name));
                continue;
            }
            TStream rows;
            PackMappedData(table, rows);
            TStaticSet copy;
            TStream reading(rows.Bytes());
            UnPackMappedData(reading, copy);
            const QString keys = table.KeyFieldNames;
            const QString userFields = table.GetParam(UserFieldsParam);
            table.Close();
            table.DestroyFields();
            for (const TField* field : copy.Fields()) {
                if (field->FieldName().compare(name, Qt::CaseInsensitive) != 0)
                    table.AddField(field->FieldName(), field->DataType(), field->Size());
            }
            table.Open();
            CombineTableDataSet(table, copy, CombineFlag::Replace | CombineFlag::KeepFields);
            QStringList keptKeys;
            for (const QString& key : keys.split(u';', Qt::SkipEmptyParts)) {
                if (key.compare(name, Qt::CaseInsensitive) != 0)
                    keptKeys << key;
            }
            table.KeyFieldNames = keptKeys.join(u';');
            table.SetParam(UserFieldsParam, userFields);
            addMessage(u"Поле \"%1\" удалено."_s.arg(name));
        }
    }
    for (XmlElement item : element.Children("table")) {
        QString userFields = item.Attribute("userfields");
        if (userFields.isEmpty())
            userFields = item.Attribute("UserFields");
        QString key = item.Attribute("key");
        if (key.isEmpty())
            key = item.Attribute("Key");
        if (!table.Active() || table.FieldCount() == 0 || table.IsEmpty()) {
            PrepareDataSet(table);
            XMLToDataSet(item, &table, xrRebuildFields);
            table.KeyFieldNames = key;
            table.SetParam(UserFieldsParam, userFields);
        } else {
            TStaticSet added;
            XMLToDataSet(item, &added, xrRebuildFields);
            table.KeyFieldNames = key;
            table.SetParam(UserFieldsParam, userFields);
            CombineTableDataSet(table, added, 0);
        }
    }
    TStream result;
    WriteTableEntry(table, result);
    return result.Bytes();
}

void TRegistryDataExchange::ApplyDefaults(IRegistryEntry& entry,
                                          const std::vector<TDefParam>& params) {
    for (const TDefParam& item : params) {
        const Ref<IRegistryValue> param = entry.Param(item.Name);
        const bool exists = param->Exists();
        if ((exists && (item.Flags & ItemFlag::OnlyCreate)) ||
            (!exists && (item.Flags & ItemFlag::OnlyOverwrite)))
            continue;
        param->SetData(DecodeValueText(item.Type, item.Source.Text()), item.Type);
    }
}

void TRegistryDataExchange::StoreProtocol(const QString& fileName) {
    Log(u"Сохранение протокола в реестр..."_s);
    if (OnProgress)
        OnProgress(0, 1, u"Сохранение протокола в реестр"_s);
    const double now = Now();
    const QDateTime moment = FromDayNumber(now);
    const QString stamp = moment.toString(u"yyyyMMdd_HHmmss_"_s);
    const QString name = (stamp + fileName).left(63).trimmed();
    const Ref<IRegistryNode> node = Node(ProtocolNode.toString() + u'\\' + name);
    const auto write = [&](const QString& value, const QString& text) {
        node->Entry(value)->SetAsString(Storable(text));
    };
    write(u"Протокол"_s, m_protocol.join(u"\r\n"));
    write(u"Дата"_s, DateToStr(now));
    write(u"Время"_s, TimeToStr(now));
    write(u"ПользовательОС"_s, UserName());
    write(u"ИмяКомпьютера"_s, ComputerName());
    write(u"Список"_s, Changed().join(u"\r\n"));
    const Ref<IRegistryNode> folder = Node(ProtocolNode.toString());
    const QStringList children = folder->ChildNames();
    if (children.size() > ProtocolsKept) {
        for (qsizetype i = children.size() - 1; i >= 0; --i) {
            const Ref<IRegistryNode> child = folder->OpenNode(children[i]);
            const std::optional<TRegistryAudit> audit = child->Audit();
            if (!audit)
                break;
            if (audit->CreateDate <= now - ProtocolDays)
                child->Delete();
        }
    }
    if (OnProgress)
        OnProgress(1, 1, u"Сохранение протокола в реестр"_s);
}

// ---- The table file ----------------------------------------------------------------------------

void TRegistryDataExchange::ExportTable(const QString& fileName, const QString& path) {
    TStaticSet snapshot;
    DefineRegistryRows(snapshot);
    if ((m_flags & ExchangeFlag::Append) && FileExists(fileName)) {
        TStream stream(ReadFile(fileName));
        UnPackMappedData(stream, snapshot, 0);
    }
    QHash<std::pair<QString, QString>, TBookmark> rows;
    snapshot.ForEachRecord([&] {
        rows.insert(
            {FoldCase(snapshot[u"Path"_s].AsString()), FoldCase(snapshot[u"Name"_s].AsString())},
            snapshot.Bookmark());
    });
    const bool recursive = m_flags & ExchangeFlag::Recursive;
    std::vector<Ref<IRegistryNode>> pending;
    if (!path.isEmpty()) {
        const Ref<IRegistryNode> node = Node(path);
        if (node->Exists())
            pending.push_back(node);
    } else if (recursive) {
        const QStringList tops = m_branch->TopNames();
        for (auto top = tops.rbegin(); top != tops.rend(); ++top)
            pending.push_back(Node(*top));
    }
    while (!pending.empty()) {
        const Ref<IRegistryNode> node = pending.back();
        pending.pop_back();
        const QString nodePath = node->Path();
        for (const QString& name : node->EntryNames()) {
            if (!Passes(name))
                continue;
            const Ref<IRegistryEntry> entry = node->Entry(name);
            const auto key = std::pair{FoldCase(nodePath), FoldCase(name)};
            if (const auto found = rows.find(key); found != rows.end()) {
                snapshot.GotoBookmark(*found);
                snapshot.Edit();
            } else {
                snapshot.Append();
                snapshot[u"Path"_s].SetAsString(nodePath);
                snapshot[u"Name"_s].SetAsString(name);
            }
            snapshot[u"Type"_s].SetAsInteger(entry->DataType());
            snapshot[u"Info"_s].SetRawData(entry->Data());
            snapshot.Post();
            rows.insert(key, snapshot.Bookmark());
            ++m_done;
        }
        if (!recursive)
            continue;
        const QStringList children = node->ChildNames();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(node->OpenNode(*child));
    }
    TStream stream;
    PackMappedData(snapshot, stream);
    SaveFile(fileName, stream.Bytes());
}

void TRegistryDataExchange::ImportTable(const QString& fileName, const QString& path) {
    TStream stream(ReadFile(fileName));
    const bool recursive = m_flags & ExchangeFlag::Recursive;
    m_done +=
        ImportRegistryRows(stream, *m_branch,
                           {.accepts =
                                [&](const QString& nodePath, const QString& name) {
                                    return PathWithin(nodePath, path, recursive) && Passes(name);
                                },
                            .typedDataOnly = true});
}

// ---- Events ------------------------------------------------------------------------------------

void TRegistryDataExchange::Log(const QString& text) {
    if (OnLog) {
        OnLog(text);
        return;
    }
    // The clock of the line changes by the second: it is read from the time zone only then.
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != m_logSecond) {
        m_logSecond = second;
        m_logTime = u'[' + TimeToStr(Now()) + u"] "_s;
    }
    m_protocol << m_logTime + text;
}

void TRegistryDataExchange::LogError(const QString& text) {
    Log(u"ERROR: "_s + text);
}

void TRegistryDataExchange::DoNodeEvent(const QString& path, int stage, TExchangeKind kind,
                                        bool& skip) {
    if (OnNode) {
        OnNode(path, stage, kind, skip);
        return;
    }
    if (stage == 1) {
        static constexpr QStringView Marks[] = {u"+ ", u"* ", u"- "};
        if (int(kind) <= int(TExchangeKind::Delete))
            Log(Marks[int(kind)].toString() + path + u'\\');
        return;
    }
    switch (kind) {
    case TExchangeKind::SkipMissing:
        Log(u"// \"%1\" пропущен, так как он не существует, а для него разрешена только перезапись"_s
                .arg(path));
        break;
    case TExchangeKind::SkipExisting:
        Log(u"// \"%1\" пропущен, так он существует, а для него разрешено только создание"_s.arg(
            path));
        break;
    case TExchangeKind::Absent:
        Log(u"// \"%1\" требуется удалить, но он уже отсутствует"_s.arg(path));
        break;
    default:
        break;
    }
}

void TRegistryDataExchange::DoValueEvent(const QString& path, const QString& name, bool& skip,
                                         const QString& message, TExchangeKind kind, int stage) {
    if (OnValue) {
        OnValue(path, name, skip, message, kind, stage);
        return;
    }
    const QString full = path + u'\\' + name;
    if (stage == 1) {
        static constexpr QStringView Marks[] = {u"+ ", u"* ", u"- "};
        if (int(kind) > int(TExchangeKind::Delete))
            return;
        Log(Marks[int(kind)].toString() + full);
        if (kind == TExchangeKind::Modify && !message.isEmpty())
            Log(u"MESSAGE: "_s + message);
        if ((kind == TExchangeKind::Create || kind == TExchangeKind::Modify) &&
            m_changedNames.insert(full).second)
            m_changedListed = false;
        return;
    }
    switch (kind) {
    case TExchangeKind::SkipMissing:
        Log(u"// \"%1\" пропущено, так как оно не существует, а для него разрешена только перезапись"_s
                .arg(full));
        break;
    case TExchangeKind::SkipExisting:
        Log(u"// \"%1\" пропущено, так как оно существует, а для него разрешено только создание"_s
                .arg(full));
        break;
    case TExchangeKind::Absent:
        Log(u"// \"%1\" требуется удалить, но оно уже отсутствует"_s.arg(full));
        break;
    default:
        break;
    }
}

} // namespace tessara::exchange
