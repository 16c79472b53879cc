#pragma once

#include "platform/core/Unknown.h"

#include <QHash>

namespace tessara::remote {

class TConnection;
class TRemoteObject;

/// The objects that the two ends of a connection have handed each other. Each end counts how
/// often a number has crossed, so that a release which crosses a new mention frees nothing early.
class TObjectTable {
public:
    explicit TObjectTable(TConnection& connection) : m_connection(connection) {}

    /// This end's objects.
    int Export(const Ref<IUnknown>& object);
    /// Raises for a number that is not in use.
    Ref<IUnknown> Exported(int number) const;
    void Release(int number, int mentions);
    void ReleaseAll();
    bool HasExports() const { return !m_exports.isEmpty(); }

    /// The peer's objects.
    Ref<IUnknown> Import(int number, bool isDispatch);
    std::optional<int> ImportedNumber(IUnknown& object) const;
    void Forget(int number) { m_imports.remove(number); }
    bool HasImports() const { return !m_imports.isEmpty(); }

private:
    struct TExport {
        Ref<IUnknown> object;
        qint64 mentions = 0;
    };

    TConnection& m_connection;
    QHash<int, TExport> m_exports;
    QHash<IUnknown*, int> m_numbers;
    int m_lastNumber = 0;
    QHash<int, TRemoteObject*> m_imports;
};

} // namespace tessara::remote
