#include "templates/TemplateWindow.h"

#include "platform/core/Stream.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "templates/FileQuestions.h"
#include "templates/RecentFiles.h"
#include "templates/TmplParamsDlg.h"

#include <QAction>

#include <algorithm>

namespace tessara::templates {

QString ModifiedCaption(const QString& title, const QString& fileName, bool modified) {
    const QString caption = fileName.isEmpty() ? title : fileName;
    return modified ? caption + u"*"_s : caption;
}

bool QuerySaveChanges(const std::function<bool()>& save) {
    switch (RussMessageDlg(SaveChangesQuestion, MsgType::Confirmation,
                           Button::Yes | Button::No | Button::Cancel)) {
    case Button::Yes:
        // Going on after a save that wrote nothing would lose the edits.
        return save();
    case Button::No:
        return true;
    default:
        return false;
    }
}

void KeepSplitAndRecent(TFormSaver& saver, TObjectInspector& inspector, TRecentFiles& recent) {
    saver.OnLoad = [&inspector, &recent](TStream& stream) {
        inspector.SetSplitPosition(std::max(60, int(stream.Read<qint32>())));
        recent.SetCommaText(stream.ReadString());
    };
    saver.OnSave = [&inspector, &recent](TStream& stream) {
        stream.Write<qint32>(inspector.SplitPosition());
        stream.WriteString(recent.CommaText());
    };
}

void ToggleParamsPanel(const QAction& params, QWidget* panel, TTmplParamsDlg& window) {
    if (params.isChecked()) {
        panel->show();
        window.ShowPanel(panel);
    } else {
        panel->hide();
        window.hide();
    }
}

} // namespace tessara::templates
