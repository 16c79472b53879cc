#pragma once

#include "host/registry/Database.h"
#include "platform/core/Stream.h"

#include <optional>

/// The host's own data in Host.sqlite beside the registry's store: its strings, its packed-table
/// streams, its numbered configuration sections, the general report parameters and the dynamic
/// settings of reports.
namespace tessara::host {

inline constexpr QStringView HostStoreFile = u"Host.sqlite";

/// Host.sqlite of the user's data folder, its tables made when missing. Every instance opens its
/// own connection to the file.
std::shared_ptr<TDatabase> OpenHostStore();

/// The configuration section that keeps a path-manager stream, when one does: a report
/// configuration is kept once, so that what the administration saves is what the layout offers.
std::optional<int> SectionOfStream(int code);

/// The store's tables, by code. Absent rows read as nothing.
class THostData {
public:
    explicit THostData(std::shared_ptr<TDatabase> database = OpenHostStore());

    TDatabase& Database() { return *m_database; }
    /// The file may not be written; every writer then raises.
    bool ReadOnly() const;
    const std::shared_ptr<TDatabase>& Shared() const { return m_database; }

    std::optional<QString> String(int code);
    void SetString(int code, const QString& value);

    std::optional<QByteArray> Section(int section);
    void SetSection(int section, const QByteArray& data);

    /// Streams that a section keeps go there.
    std::optional<QByteArray> Stream(int code);
    void SetStream(int code, const QByteArray& data);

    /// Empty when the report has no text under the value.
    QString DynamicText(int reportId, const QString& value);
    /// An empty text removes the row.
    void SetDynamicText(int reportId, const QString& value, const QString& text);

private:
    void CheckWritable() const;

    std::shared_ptr<TDatabase> m_database;
};

/// The bytes of an IStream, from its start; raises for an object that is no stream.
QByteArray StreamBytes(const Ref<IUnknown>& object);

} // namespace tessara::host
