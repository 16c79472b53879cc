#pragma once

#include "platform/core/Stream.h"
#include "platform/data/DataSet.h"

// The packed table: a data set's definitions, records and parameters as bytes. The layout is in
// docs/data.md.
namespace tessara {

/// The first byte of a packed table.
inline constexpr char PackedVersion = '1';
/// Tables of this version have no parameters and may lack a length. They are only read.
inline constexpr char OldPackedVersion = '-';

/// Bits of the option words. The definitions and the records are always written, so the other
/// bits of the usual words 10, 11 and 26 change nothing.
enum TPackOption {
    pkReplaceFields = 1, ///< Reading: the table's fields and records replace those of the data set.
    pkParams = 16,       ///< Writing: the parameters go along.
};
inline constexpr int DefaultPackOptions = 10;
inline constexpr int DefaultUnpackOptions = DefaultPackOptions | pkReplaceFields;

/// Writes the shown records; the cursor stays. `mapping` is as for ParseMapping, the table being
/// the target. If a value cannot be written, nothing is.
void PackMappedData(const TDataSet& dataSet, TStream& stream, const QString& mapping = {},
                    int options = DefaultPackOptions);
/// Without pkReplaceFields the records are appended, unless the data set has no fields yet.
/// A damaged table raises and leaves the data set as it was.
void UnPackMappedData(TStream& stream, TDataSet& dataSet, int options = DefaultUnpackOptions,
                      const QString& mapping = {});
/// The same for a table of a store, which answers an empty stream for a table never written: that
/// is a table without records, which leaves the data set's fields as they are.
void UnPackStoredData(TStream& stream, TDataSet& dataSet, int options = DefaultUnpackOptions,
                      const QString& mapping = {});

/// A packed table that has been read: an open, read-only data set.
class TTransporter : public TDataSet {
public:
    /// Reads the table at the stream's position and leaves the stream at the table's end.
    explicit TTransporter(TStream& stream);

    char Version() const { return m_version; }
    /// False for an old table that does not state its length.
    bool HasDefinedEnd() const { return m_hasDefinedEnd; }

private:
    void ReadFields(TStream& stream);
    void ReadRecords(TStream& stream);

    char m_version = 0;
    bool m_hasDefinedEnd = true;
};

} // namespace tessara
