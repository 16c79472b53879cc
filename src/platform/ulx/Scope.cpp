#include "platform/ulx/Scope.h"

#include "platform/core/Text.h"

namespace tessara::ulx {

TSymbol& TScope::Add(TSymbol symbol) {
    TSymbol*& place = m_index[FoldCase(symbol.Name)];
    if (!place)
        place = &m_symbols.emplace_back();
    return *place = std::move(symbol);
}

const TSymbol* TScope::Find(const QString& name) const {
    return m_index.value(FoldCase(name));
}

} // namespace tessara::ulx
