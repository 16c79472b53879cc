#pragma once

#include "platform/api/ReportTemplates.h"
#include "platform/report/Variables.h"

namespace tessara::report {

/// The four named-value collections of a page or a template.
class TZorCollections : public TAutoObject<IZorCollections> {
public:
    Ref<IVariables> Properties() const override { return m_properties; }
    Ref<IVariables> Settings() const override { return m_settings; }
    Ref<IVariables> Parameters() const override { return m_parameters; }
    Ref<IVariables> Events() const override { return m_events; }

    void MergeCollections(const TZorCollections& source);
    /// Appends an element for each collection that is not empty.
    void WriteCollections(XmlElement parent) const;
    /// Loads the collection that the element is named after; raises when there is none.
    void ReadCollection(XmlElement element);

protected:
    void SwapCollections(TZorCollections& other);

private:
    struct TKind;
    static const TKind Kinds[4];

    Ref<TVariables> m_properties = MakeRef<TVariables>();
    Ref<TVariables> m_settings = MakeRef<TVariables>();
    Ref<TVariables> m_parameters = MakeRef<TVariables>();
    Ref<TVariables> m_events = MakeRef<TVariables>();
};

} // namespace tessara::report
