#pragma once

#include "platform/data/Field.h"

namespace tessara {

/// A field of the usual class for the type; raises for a type that has none.
std::unique_ptr<TField> NewField(TFieldType type);
/// Null when no class of that name is known; raises for a class that is no field class.
std::unique_ptr<TField> NewField(const QString& className);
/// Nothing for a type that no field class serves.
std::optional<TStorageKind> StorageKindOf(TFieldType type);

/// What describes a field, apart from its kind and its handlers.
struct TFieldDef {
    QString className;
    QString name;
    TFieldType type = TFieldType::Unknown;
    /// Published properties and their values as text.
    QList<std::pair<QString, QString>> settings;

    static TFieldDef Of(const TField& field);
    /// A data field without a data set. A class that is not known gives way to the type's own.
    std::unique_ptr<TField> Create() const;
};

} // namespace tessara
