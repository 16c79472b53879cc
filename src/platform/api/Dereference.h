#pragma once

#include "platform/core/Unknown.h"

#include <QString>

namespace tessara {

/// The default mapper of dereference codes, used when the project names none.
inline constexpr Guid CLASS_DereferenceMapper = "{3F7A9C10-8D24-4B6E-A153-2E9C47D0B8F6}";
inline constexpr Guid CLASS_DereferenceDialog = "{3F7A9C11-8D24-4B6E-A153-2E9C47D0B8F6}";

/// Knows the codes by which a column's value is replaced with a name.
class IDereferenceMapper : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D10-8D24-4B6E-A153-2E9C47D0B8F6}";

    /// A comma text of every code.
    virtual QString Codes() = 0;
    /// The text shown for a code, or for a dotted path such as "КФСР.Имя"; empty for an unknown
    /// one.
    virtual QString Description(const QString& code) = 0;
    /// A comma text of the names one level below a dotted path; the roots for an empty path.
    virtual QString Names(const QString& path) = 0;
};

/// The host's dereference information.
using IDereferenceInfo = IDereferenceMapper;

/// The host's dereference provider; it also answers IDereferenceInfo itself.
class IDereference : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D12-8D24-4B6E-A153-2E9C47D0B8F6}";

    virtual Ref<IDereferenceInfo> Info() = 0;
};

/// Where a column's dereference is edited.
class IDereferenceDialog : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D11-8D24-4B6E-A153-2E9C47D0B8F6}";

    /// Edits whether the column is dereferenced, with which of `codes` and at what stage (0
    /// standard, 1 before sorting, 2 before grouping). False when cancelled.
    virtual bool Edit(bool& named, QString& code, int& stage, const QString& codes,
                      const Ref<IDereferenceMapper>& mapper) = 0;
    /// Every code of the mapper with its description, one on each line.
    virtual QString AllDereferences(const Ref<IDereferenceMapper>& mapper) = 0;
};

} // namespace tessara
