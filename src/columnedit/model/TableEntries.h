#pragma once

#include "platform/core/Stream.h"
#include "platform/core/Xml.h"
#include "platform/data/StaticSet.h"

/// Small tables kept as one value: a registry value of the type "table", or a table resource of
/// a page. The stream is a packed table that carries the key fields and the user fields.
namespace tessara::columnedit {

namespace CombineFlag {
enum : int { Replace = 1, KeepFields = 2 };
}
namespace ExportFlag {
enum : int { Append = 2, Hex = 4, NotIndented = 0x100 };
}

/// The user fields of a table, as comma text in its parameter "UserFields".
inline const QString UserFieldsParam = u"UserFields"_s;

/// Packs the shown records with the key field list and the parameters.
void WriteTableEntry(TStaticSet& table, TStream& stream);
/// Reads an entry written by WriteTableEntry, or an older one with its keys after the records,
/// into `table`; CombineFlag bits say how. An empty stream gives an empty table. Damage raises
/// and leaves the records of `table` alone.
void ReadTableEntryEx(TStaticSet& table, TStream& stream, int flags = CombineFlag::Replace);
/// Puts the records of `source` into `target`: in place of its own with CombineFlag::Replace, or
/// without keys and user fields; otherwise merged by the key fields, a user field keeping the
/// target's value unless that is null.
void CombineTableDataSet(TStaticSet& target, const TDataSet& source, int flags);

/// Adds a "node" with the path, holding a "value" of type 6 with the table or, with
/// ExportFlag::Hex, the entry as hexadecimal text.
void AddTableNode(TStaticSet& table, XmlElement root, const QString& path, int flags,
                  const QString& name);
/// Writes the table as registry XML into a file, or appends it with ExportFlag::Append. Nothing
/// happens when the table has no records.
void ExportTableToXML(TStaticSet& table, const QString& fileName, const QString& path, int flags,
                      const QString& name);

} // namespace tessara::columnedit
