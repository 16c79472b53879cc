#pragma once

#include "platform/ulx/Symbol.h"

#include <QHash>

#include <list>

namespace tessara::ulx {

/// Symbols by name, ignoring case, and in the order of their declaration. They never move.
class TScope {
public:
    TScope() = default;
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

    /// Takes the place of an earlier symbol of the same name.
    TSymbol& Add(TSymbol symbol);
    const TSymbol* Find(const QString& name) const;

    auto begin() const { return m_symbols.begin(); }
    auto end() const { return m_symbols.end(); }

private:
    std::list<TSymbol> m_symbols;
    QHash<QString, TSymbol*> m_index;
};

} // namespace tessara::ulx
