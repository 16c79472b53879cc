#include "templates/EventsProcsDlg.h"

#include "columnedit/model/ToolFunctions.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/FormSaver.h"

namespace tessara::templates {

TEventsProcsDlg::TEventsProcsDlg(QWidget* owner)
    : TScriptRowsDlg(owner, u"EventsProcsDlg"_s,
                     {.nameCaption = u"Имя события"_s,
                      .missingName = u"Нет имени обработчика"_s,
                      .editorTitle = u"Событие"_s,
                      .defaultText = columnedit::GetDefaultEventScript(),
                      .reportLine = u"событие \"%1\":%2<br>"_s}) {
    setWindowTitle(u"Настройка событий отчета"_s);
    AddNameColumn(200);
    AddScriptColumn(360);
    BuildWindow();
    resize(640, 320);
    // Both script dialogs keep one place.
    auto* saver = new TFormSaver(this, StateKey, foPlacement);
    saver->Load();
}

bool TEventsProcsDlg::Execute(const Ref<IVariables>& events, bool loadOnly) {
    LoadRows(events->Count(), [&](int row) {
        ssRows.FieldByName(u"Param"_s).SetValue(events->NameAt(row));
        ssRows.FieldByName(u"Value"_s).SetValue(events->ValueAt(row).ToString());
    });
    return !loadOnly && ShowModal([&] {
        events->Clear();
        ssRows.ForEachRecord([&] {
            events->SetValue(ssRows.FieldByName(u"Param"_s).AsString(),
                             ssRows.FieldByName(u"Value"_s).AsString());
        });
    });
}

QString TEventsProcsDlg::CheckScripts(const Ref<IVariables>& events) {
    Execute(events, true);
    return CheckLoaded();
}

} // namespace tessara::templates
