#include "platform/com/rtti/PropInfo.h"

#include "platform/core/Text.h"

namespace tessara {

int TPropInfo::OrdinalOf(QStringView valueName) const {
    for (int i = 0; i < names.size(); ++i) {
        if (SameText(names[i], valueName))
            return i;
    }
    return -1;
}

TPropInfo&& TPropInfo::Type(const char16_t* type) && {
    typeName = QString::fromUtf16(type);
    return std::move(*this);
}

TPropInfo&& TPropInfo::Range(int low, int high) && {
    minimum = low;
    maximum = high;
    return std::move(*this);
}

TPropInfo&& TPropInfo::Enum(const TEnumInfo& type) && {
    kind = PropKind::Enumeration;
    names = QString::fromUtf16(type.names).split(u' ');
    return std::move(*this).Type(type.typeName).Range(0, static_cast<int>(names.size()) - 1);
}

TPropInfo&& TPropInfo::SetOf(const TEnumInfo& elements) && {
    kind = PropKind::Set;
    names = QString::fromUtf16(elements.names).split(u' ');
    return std::move(*this).Type(elements.typeName);
}

TPropInfo&& TPropInfo::NotStored() && {
    stored = [](QObject&) { return false; };
    return std::move(*this);
}

} // namespace tessara
