#include "platform/ulx/Symbol.h"

#include "platform/core/Text.h"

#include <algorithm>

namespace tessara::ulx {

QString TSymbol::KindName() const {
    switch (Kind) {
    case TSymbolKind::Parameter:
        return u"параметр"_s;
    case TSymbolKind::Variable:
    case TSymbolKind::HostValue:
        return u"переменная"_s;
    case TSymbolKind::Constant:
    case TSymbolKind::SystemConstant:
        return u"константа"_s;
    case TSymbolKind::Function:
    case TSymbolKind::NativeFunction:
        return u"функция"_s;
    case TSymbolKind::Type:
        return u"тип"_s;
    case TSymbolKind::Unknown:
        break;
    }
    return {};
}

const TSignature* TSymbol::FindMember(QStringView name) const {
    const auto member = std::ranges::find_if(
        Members, [&](const TSignature& each) { return SameText(each.Name, name); });
    return member == Members.end() ? nullptr : &*member;
}

} // namespace tessara::ulx
