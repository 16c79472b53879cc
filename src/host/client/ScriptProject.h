#pragma once

#include "host/store/Services.h"
#include "platform/com/ComObject.h"
#include "platform/com/Members.h"

namespace tessara::host {

/// What scripts that the host runs see as their value "Project".
class IZepScriptProject : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{3F7A9D2C-8D24-4B6E-A153-2E9C47D0B8F6}";

    virtual QString Name() const = 0;
    /// The dynamic settings of a report identifier under a value; empty when there are none.
    virtual QString Dynamic(int reportId, const Variant& value) = 0;
    /// An empty text removes the settings.
    virtual void SetDynamic(int reportId, const Variant& value, const QString& text) = 0;

    static const TInterfaceInfo& Members() {
        static const auto table = MemberTable<IZepScriptProject>({
            Property(1, u"Name", &IZepScriptProject::Name),
            Method(2, u"Dynamic", &IZepScriptProject::Dynamic, u"ReportId, Value"),
            Method(3, u"SetDynamic", &IZepScriptProject::SetDynamic, u"ReportId, Value, Text"),
        });
        return table;
    }
};

class TZepScriptProject : public TAutoObject<IZepScriptProject> {
public:
    explicit TZepScriptProject(std::shared_ptr<TDatabase> store) : m_data(std::move(store)) {}

    QString Name() const override;
    QString Dynamic(int reportId, const Variant& value) override {
        return m_data.DynamicText(reportId, value.ToString());
    }
    void SetDynamic(int reportId, const Variant& value, const QString& text) override {
        m_data.SetDynamicText(reportId, value.ToString(), text);
    }

private:
    THostData m_data;
};

} // namespace tessara::host
