#include "platform/report/ZorCollections.h"

#include "platform/report/XmlFields.h"

namespace tessara::report {

struct TZorCollections::TKind {
    QStringView element;
    Ref<TVariables> TZorCollections::*values;
};

const TZorCollections::TKind TZorCollections::Kinds[] = {
    {u"Properties", &TZorCollections::m_properties},
    {u"Settings", &TZorCollections::m_settings},
    {u"Parameters", &TZorCollections::m_parameters},
    {u"Events", &TZorCollections::m_events},
};

void TZorCollections::MergeCollections(const TZorCollections& source) {
    for (const TKind& kind : Kinds)
        (this->*kind.values)->Merge(source.*kind.values);
}

void TZorCollections::WriteCollections(XmlElement parent) const {
    for (const TKind& kind : Kinds) {
        if (const Ref<TVariables>& values = this->*kind.values; values->Count() > 0)
            values->SaveToXML(parent.Append(kind.element));
    }
}

void TZorCollections::ReadCollection(XmlElement element) {
    for (const TKind& kind : Kinds) {
        if (element.Is(kind.element))
            return (this->*kind.values)->LoadFromXML(element);
    }
    RaiseUnknownElement(element);
}

void TZorCollections::SwapCollections(TZorCollections& other) {
    for (const TKind& kind : Kinds)
        (this->*kind.values)->Swap(*(other.*kind.values));
}

} // namespace tessara::report
