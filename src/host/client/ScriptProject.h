#pragma once

#include "host/script/UlxProject.h"
#include "host/store/HostStore.h"

namespace tessara::host {

/// What scripts that the host runs see as their value "Project": the project's name, and the
/// dynamic settings of reports.
class IZepScriptProject : public Extends<IUlxProject> {
public:
    static constexpr Guid Iid = "{3F7A9D2C-8D24-4B6E-A153-2E9C47D0B8F6}";

    /// The dynamic settings of a report identifier under a value; empty when there are none.
    virtual QString Dynamic(int reportId, const Variant& value) = 0;
    /// An empty text removes the settings.
    virtual void SetDynamic(int reportId, const Variant& value, const QString& text) = 0;

    static const TInterfaceInfo& Members() {
        static const auto table = MemberTable<IZepScriptProject>({
            Method(2, u"Dynamic", &IZepScriptProject::Dynamic, u"ReportId, Value"),
            Method(3, u"SetDynamic", &IZepScriptProject::SetDynamic, u"ReportId, Value, Text"),
        });
        return table;
    }
};

class TZepScriptProject : public Automates<TUlxProject, IZepScriptProject> {
public:
    explicit TZepScriptProject(std::shared_ptr<TDatabase> store) : m_data(std::move(store)) {}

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
