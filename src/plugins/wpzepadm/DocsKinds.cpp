#include "plugins/wpzepadm/DocsLayout.h"

#include "plugins/wpzepadm/AdminSections.h"

// The six kinds of detail that the documents layout shows, and the option bits of a kind's row.
namespace tessara::wpzepadm {

const std::array<TDetailKindInfo, DetailKindCount>& DetailKinds() {
    static const std::array<TDetailKindInfo, DetailKindCount> kinds{{
        {.Tab = u"Контроль"_s,
         .WorkingSet = u"ssCtrl"_s,
         .CatalogSet = u"ssItrCtrl"_s,
         .GridName = u"cgCtrl"_s,
         .CatalogSection = 11,
         .CatalogIsStream = false,
         .CatalogMask = u"9999.99.99"_s,
         .CodeMask = CtrlSetup().Mask,
         .CatalogOptions = true,
         .Section = 14,
         .RefField = u"CTRL_REF"_s,
         .RefLabel = u"Код контроля"_s,
         .LookupField = u"CtrlName"_s,
         .LookupLabel = u"Имя контроля"_s,
         .CaptionField = u"CTRL_NAME"_s,
         .PageField = u"CTRL_PAGE"_s,
         .OrderField = u"CTRL_ORDERBY"_s,
         .OptionsField = u"CTRL_OPTIONS"_s,
         .OptLabel = u"Использовать"_s,
         .ControlledField = u"CTRL_FIELD"_s,
         .DefaultExec = 0,
         .StoresId = true,
         .SortOrder = u"CTRL_PAGE;CTRL_ORDERBY"_s,
         .DialogCaption = u"Выбор контроля"_s,
         .Options = {{u"Pred"_s, u"Предконтроль"_s, 2},
                     {u"Post"_s, u"Постконтроль"_s, 4},
                     {u"Reg"_s, u"Контроль реестра"_s, 8},
                     {u"Req"_s, u"Принудительный контроль"_s, 16},
                     {u"NotReq"_s, u"Принудительный контроль на снятие"_s, 32},
                     {u"Check"_s, u"Предупреждение"_s, 64},
                     {u"NotCheck"_s, u"Предупреждение на снятие"_s, 128}}},
        {.Tab = u"Документы"_s,
         .WorkingSet = u"ssDocs"_s,
         .CatalogSet = u"ssItrDocs"_s,
         .GridName = u"cgDocs"_s,
         .CatalogSection = 12,
         .CatalogIsStream = false,
         .CatalogMask = u"9999.99.99"_s,
         .CodeMask = DocsSetup().Mask,
         .CatalogOptions = false,
         .Section = 13,
         .RefField = u"RPRT_REPORT"_s,
         .RefLabel = u"Код документа"_s,
         .LookupField = u"DocName"_s,
         .LookupLabel = u"Имя документа"_s,
         .CaptionField = u"RPRT_NAME"_s,
         .PageField = u"RPRT_PAGE"_s,
         .OrderField = u"RPRT_ORDERBY"_s,
         .DefaultExec = 1,
         .StoresId = false,
         .SortOrder = u"RPRT_PAGE;RPRT_ORDERBY"_s,
         .DialogCaption = u"Выбор документа"_s},
        {.Tab = u"Импорт"_s,
         .WorkingSet = u"ssImport"_s,
         .CatalogSet = u"ssItrImport"_s,
         .GridName = u"cgImport"_s,
         .CatalogSection = 15,
         .CatalogIsStream = false,
         .CatalogMask = u"99.99.99.99"_s,
         .CodeMask = ImportSetup().Mask,
         .CatalogOptions = false,
         .Section = 17,
         .RefField = u"IE_ID"_s,
         .RefLabel = u"Код импорта"_s,
         .LookupField = u"DocName"_s,
         .LookupLabel = u"Имя документа"_s,
         .CaptionField = u"IE_Name"_s,
         .PageField = u"IE_Page"_s,
         .OrderField = u"IE_OrderBy"_s,
         .DefaultExec = 2,
         .StoresId = false,
         .DialogCaption = u"Выбор импорта"_s},
        {.Tab = u"Экспорт"_s,
         .WorkingSet = u"ssExport"_s,
         .CatalogSet = u"ssItrExport"_s,
         .GridName = u"cgExport"_s,
         .CatalogSection = 16,
         .CatalogIsStream = false,
         .CatalogMask = u"99.99.99.99"_s,
         .CodeMask = ExportSetup().Mask,
         .CatalogOptions = false,
         .Section = 18,
         .RefField = u"IE_ID"_s,
         .RefLabel = u"Код экспорта"_s,
         .LookupField = u"DocName"_s,
         .LookupLabel = u"Имя документа"_s,
         .CaptionField = u"IE_Name"_s,
         .PageField = u"IE_Page"_s,
         .OrderField = u"IE_OrderBy"_s,
         .DefaultExec = 2,
         .StoresId = false,
         .DialogCaption = u"Выбор экспорта"_s},
        {.Tab = u"Генерация"_s,
         .WorkingSet = u"ssGeneration"_s,
         .CatalogSet = u"ssItrGeneration"_s,
         .GridName = u"cgGeneration"_s,
         .CatalogSection = 21,
         .CatalogIsStream = false,
         .CatalogMask = u"9999.99.99"_s,
         .CodeMask = GenSetup().Mask,
         .CatalogOptions = true,
         .Section = 22,
         .RefField = u"GEN_REF"_s,
         .RefLabel = u"Код генерации"_s,
         .LookupField = u"GenName"_s,
         .LookupLabel = u"Имя генерации"_s,
         .CaptionField = u"GEN_NAME"_s,
         .PageField = u"GEN_PAGE"_s,
         .OrderField = u"GEN_ORDERBY"_s,
         .OptionsField = u"GEN_OPTIONS"_s,
         .OptLabel = u"Генерация"_s,
         .ControlledField = u"GEN_FIELD"_s,
         .DefaultExec = 0,
         .StoresId = false,
         .SortOrder = u"GEN_PAGE;GEN_ORDERBY"_s,
         .DialogCaption = u"Выбор генерации"_s,
         .Options = {{u"Reg"_s, u"по кнопке"_s, 2},
                     {u"Check"_s, u"на установку поля"_s, 4},
                     {u"NotCheck"_s, u"на очистку поля"_s, 8},
                     {u"ShowData"_s, u"показать перед сохранением"_s, 16}}},
        {.Tab = u"Сценарии"_s,
         .WorkingSet = u"ssScenario"_s,
         .CatalogSet = u"ssItrScenario"_s,
         .GridName = u"cgScenario"_s,
         .CatalogSection = PathStream::Scenarios,
         .CatalogIsStream = true,
         .CatalogMask = u"9999.99.99"_s,
         .CatalogOptions = false,
         .Section = 26,
         .RefField = u"sc_REF"_s,
         .RefLabel = u"Код сценария"_s,
         .LookupField = u"DocName"_s,
         .LookupLabel = u"Имя сценария"_s,
         .CaptionField = u"sc_Name"_s,
         .PageField = u"sc_Page"_s,
         .OrderField = u"sc_ORDERBY"_s,
         .OptionsField = u"sc_OPTIONS"_s,
         .OptLabel = u"Сценарий"_s,
         .DefaultExec = 0,
         .StoresId = false,
         .SortOrder = u"sc_Page;sc_ORDERBY"_s,
         .DialogCaption = u"Выбор сценария"_s,
         .Options = {{u"Reg"_s, u"по кнопке"_s, 2},
                     {u"Pred"_s, u"предконтроль"_s, 64},
                     {u"Post"_s, u"постконтроль"_s, 128},
                     {u"Import"_s, u"импорт"_s, 512},
                     {u"Export"_s, u"экспорт"_s, 1024},
                     {u"Doc"_s, u"печатный документ"_s, 2048},
                     {u"Gen"_s, u"генерация"_s, 4096}}},
    }};
    return kinds;
}

void TCurrentSetInfo::PackOptions() {
    if (Info.OptionsField.isEmpty())
        return;
    int options = 0;
    for (const TOptionBit& bit : Info.Options)
        if (Working[bit.Field].AsBoolean())
            options |= bit.Bit;
    Working[Info.OptionsField].SetValue(options);
}

void TCurrentSetInfo::ExpandOptions() {
    if (Info.OptionsField.isEmpty())
        return;
    const int options = Working[Info.OptionsField].AsInteger();
    for (const TOptionBit& bit : Info.Options)
        Working[bit.Field].SetValue((options & bit.Bit) != 0);
    UpdateOpt();
}

void TCurrentSetInfo::UpdateOpt() {
    if (Info.OptionsField.isEmpty())
        return;
    bool any = false;
    for (const TOptionBit& bit : Info.Options)
        any = any || Working[bit.Field].AsBoolean();
    Working[u"Opt"_s].SetValue(any);
}

} // namespace tessara::wpzepadm
