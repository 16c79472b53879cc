#include "platform/report/ZorSheet.h"

#include "platform/report/Values.h"
#include "platform/report/ZorStratum.h"

namespace tessara::report {

Ref<IZorStratum> TZorSheet::Add(const QString& name) {
    const Ref stratum = m_strata.emplace_back(MakeRef<TZorStratum>());
    stratum->SetName(name);
    return stratum;
}

void TZorSheet::Assign(const Ref<IZorSheet>& source) {
    const Ref copy = MakeRef<TZorSheet>();
    for (const Ref<IZorStratum>& stratum : Own<TZorSheet>(source).m_strata)
        copy->Add(stratum->Name())->Assign(stratum);
    Swap(*copy);
}

} // namespace tessara::report
