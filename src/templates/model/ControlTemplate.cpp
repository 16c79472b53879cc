#include "templates/model/ControlTemplate.h"

#include "platform/com/Activation.h"
#include "platform/core/Text.h"

namespace tessara::templates {

TControlTemplate::TControlTemplate(Ref<IZorTemplate> page)
    : TStaticTemplate(std::move(page), TModelLevel::Basic),
      CaptionColumns(CreateObject<ITableInfoX>(CLSID_TableInfo)) {}

void TControlTemplate::Load() {
    TStaticTemplate::Load();
    ControlLevel = VarToBoolDef(TableProperty(u"ControlLevel"_s), false);
    IndicatorSize = VarToIntDef(TableProperty(u"IndicatorSize"_s), 0);
    ControlFilter = TableProperty(u"Filter"_s).ToString();
    DeleteFilter = TableProperty(u"DeleteFilter"_s).ToString();
    CaptionFilter = TableProperty(u"CaptionFilter"_s).ToString();
    CheckID = VarToBoolDef(TableProperty(u"CheckID"_s), false);
    GroupControlDataSet = VarToIntDef(TableProperty(u"GroupControlDataSet"_s), 0);
    DisableNewRecords = VarToBoolDef(TableProperty(u"DisableNewRecords"_s), false);
    ShowRows = VarToIntDef(TableProperty(u"ShowRows"_s), 0);
    ControlFilterScript = TableProperty(u"ControlFilterScript"_s).ToString();
}

void TControlTemplate::Store() {
    TStaticTemplate::Store();
    SetTableProperty(u"ControlLevel"_s, ControlLevel);
    SetTableProperty(u"IndicatorSize"_s, IndicatorSize);
    SetTableProperty(u"Filter"_s, ControlFilter);
    SetTableProperty(u"DeleteFilter"_s, DeleteFilter);
    SetTableProperty(u"CaptionFilter"_s, CaptionFilter);
    SetTableProperty(u"CheckID"_s, CheckID);
    SetTableProperty(u"GroupControlDataSet"_s, GroupControlDataSet);
    SetTableProperty(u"DisableNewRecords"_s, DisableNewRecords);
    SetTableProperty(u"ShowRows"_s, ShowRows);
    SetTableProperty(u"ControlFilterScript"_s, ControlFilterScript);
}

} // namespace tessara::templates
