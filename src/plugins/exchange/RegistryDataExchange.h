#pragma once

#include "platform/api/Registry.h"
#include "platform/core/Errors.h"
#include "platform/core/Xml.h"
#include "platform/data/StaticSet.h"

#include <QStringList>
#include <QtEndian>

#include <cstring>

#include <functional>
#include <set>
#include <vector>

/// Subtrees of the server-side registry in files, to move settings between installations: the
/// registry XML (.xml, .xrg), whose elements also delete, merge and set defaults on import, and
/// the registry table file (.rg).
namespace tessara::exchange {

class TXmlOut;

/// Options of one export or import.
namespace ExchangeFlag {
enum : int {
    Recursive = 1,       ///< nested nodes too
    Append = 2,          ///< export: add to an existing file
    HexTables = 4,       ///< export: tables as hexadecimal text of the packed stream
    NoParams = 8,        ///< export: leave the parameters out
    RootMacro = 16,      ///< export: a leading root name is written as "%root%"
    ExporterStamp = 32,  ///< export: an "Export" parameter on every program
    NoProtocol = 64,     ///< import: the protocol is not stored
    DeleteMode = 128,    ///< export: delnode elements only
    NotFormatted = 256,  ///< export: the XML is written on one line
    DeleteValues = 1024, ///< export: a delvalue for each name of the list
};
}

/// The `flags` and `itemflags` of an element.
namespace ItemFlag {
enum : int { OnlyCreate = 1, OnlyOverwrite = 2 };
}

/// What an event is about, for nodes and values alike.
enum class TExchangeKind {
    Create,
    Modify,
    Delete,
    SkipMissing,  ///< missing, and only overwriting is allowed
    SkipExisting, ///< present, and only creating is allowed
    Absent,       ///< to be deleted but already missing
};

/// An import that stopped; the message names the node, value or parameter.
class EExchange : public Exception {
public:
    using Exception::Exception;
};

/// -1 by the file's extension, 0 XML, 1 the table file.
inline constexpr int FormatByExtension = -1;
inline constexpr int FormatXml = 0;
inline constexpr int FormatTable = 1;

/// Where the automatic import protocols are kept.
inline constexpr QStringView ProtocolNode = u"ПротоколыИмпорта_Авто";

/// A number of a value's bytes, read as the registry reads it: missing bytes count as zero and
/// surplus ones are ignored.
template <class T>
T ValueNumber(const QByteArray& data) {
    T value{};
    std::memcpy(&value, data.constData(), std::min<size_t>(sizeof(T), size_t(data.size())));
    return qFromLittleEndian(value);
}
template <class T>
QByteArray NumberBytes(T value) {
    value = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(T));
}

/// A value's data as the element text of its type, and back. A table is its hexadecimal text
/// here. Numbers read from fewer bytes than their size count the missing ones as zero.
QString EncodeValueText(int type, const QByteArray& data);
/// Raises for a text that does not fit Windows-1251, for bad hexadecimal text and for a number
/// that does not read as one; an empty number is 0.
QByteArray DecodeValueText(int type, const QString& text);

/// Whether `path` is `base` or, with `under`, lies below it; Latin letters compare without case.
/// An empty base holds every path.
bool PathWithin(const QString& path, const QString& base, bool under);

class TRegistryDataExchange {
public:
    /// `rootName` is what "%root%" stands for at the start of paths.
    explicit TRegistryDataExchange(QString rootName);
    virtual ~TRegistryDataExchange();

    /// Nothing runs while there is none.
    void SetRegistry(Ref<IRegistry> registry);
    IRegistry* Registry() const { return m_registry.Get(); }

    /// `names` is comma text of the values that take part; empty for all. A trailing "\" of
    /// `path` is dropped. Errors propagate; a document that failed half-way is not saved.
    void ExportToFile(const QString& fileName, const QString& branch, int format, int flags,
                      const QString& names, const QString& path);
    /// Runs in one registry transaction: a failure leaves the registry as it was, and raises an
    /// EExchange. The protocol is stored afterwards (unless NoProtocol), also after a failure.
    void ImportFromFile(const QString& fileName, const QString& branch, int format, int flags,
                        const QString& names, const QString& path);
    /// Writes the subtree at `path` of the main branch, or its delnode, into an open document.
    void ExportPath(TXmlDocument& document, const QString& path, bool deleteMode);

    /// The log lines of the last run.
    const QStringList& Protocol() const { return m_protocol; }
    /// Full names of the values that the last import created or changed.
    const QStringList& Changed() const;
    /// The values that the last export wrote, or that the last import went through.
    int ValueCount() const { return m_done; }

    std::function<void(int position, int total, const QString& text)> OnProgress;
    std::function<void(const QString& text)> OnLog;
    std::function<void(const QString& path, int stage, TExchangeKind kind, bool& skip)> OnNode;
    std::function<void(const QString& path, const QString& name, bool& skip, const QString& message,
                       TExchangeKind kind, int stage)>
        OnValue;

protected:
    virtual void Log(const QString& text);
    virtual void LogError(const QString& text);
    virtual void DoNodeEvent(const QString& path, int stage, TExchangeKind kind, bool& skip);
    virtual void DoValueEvent(const QString& path, const QString& name, bool& skip,
                              const QString& message, TExchangeKind kind, int stage);

private:
    struct TDefParam;
    struct TElementContext;
    class EReported;

    void Begin(const QString& branch, int flags, const QString& names);
    bool Passes(const QString& name) const;
    QString ToRootMacro(const QString& path) const;
    QString FromRootMacro(const QString& path) const;
    Ref<IRegistryNode> Node(const QString& path) const;

    void WritePath(TXmlOut& out, const QString& path, bool deleteMode);
    void WriteNode(TXmlOut& out, IRegistryNode& node, const QString& path, bool deleteMode,
                   bool recurse);
    /// `name` is the entry's stored name.
    void WriteValue(TXmlOut& out, IRegistryEntry& entry, const QString& name);
    void WriteParams(TXmlOut& out, IRegistryEntry& entry, const QString& name);

    void ImportXml(const QString& fileName, const QString& path);
    void ReadElement(XmlElement element, const QString& base, const QString& path, int itemFlags,
                     const std::vector<TDefParam>& inherited);
    void ReadValues(XmlElement element, const QString& path, int itemFlags,
                    const std::vector<TDefParam>& params);
    void ReadValue(XmlElement element, IRegistryNode& node, int itemFlags,
                   const std::vector<TDefParam>& params);
    void ReadParams(XmlElement element, IRegistryNode& node, int itemFlags);
    QByteArray ReadTable(XmlElement element, const QByteArray& existing);
    void ApplyDefaults(IRegistryEntry& entry, const std::vector<TDefParam>& params);
    void StoreProtocol(const QString& fileName);

    void ExportTable(const QString& fileName, const QString& path);
    void ImportTable(const QString& fileName, const QString& path);

    QString m_rootName;
    Ref<IRegistry> m_registry;
    Ref<IRegistryKey> m_branch;
    QStringList m_names;
    int m_flags = 0;
    int m_total = 0;
    int m_done = 0;
    /// Sorted as they come, listed when asked for.
    std::set<QString> m_changedNames;
    mutable QStringList m_changed;
    mutable bool m_changedListed = true;
    QStringList m_protocol;
    QString m_message;
    qint64 m_logSecond = -1;
    QString m_logTime;
};

} // namespace tessara::exchange
