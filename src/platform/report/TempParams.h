#pragma once

#include "platform/api/ReportTemplates.h"
#include "platform/report/Variables.h"

namespace tessara::report {

class TTempParams final : public TAutoObject<ITempParamsX> {
public:
    void CopyFrom(const TTempParams& source) { m_flags->Assign(source.m_flags); }

    int Count() const override { return m_flags->Count(); }
    QString Name(int index) const override { return m_flags->NameAt(index); }
    int Flags(int index) const override { return m_flags->ValueAt(index).ToInt(); }
    int IndexOf(const QString& name) const override { return m_flags->IndexOf(name); }
    void Add(const QString& name, int flags) override {
        if (!m_flags->Exists(name))
            m_flags->SetValue(name, flags);
    }
    void Clear() override { m_flags->Clear(); }

private:
    Ref<TVariables> m_flags = MakeRef<TVariables>();
};

} // namespace tessara::report
