#pragma once

#include "columnedit/EditorContext.h"
#include "platform/grid/CoolGrid.h"

#include <QLabel>

/// The tab "События": one handler script for each event of the page.
namespace tessara::columnedit {

class TScriptHostLink;

class TEventsTab {
public:
    struct THooks {
        /// The events that the editor's settings name for the project, and their descriptions.
        std::function<QStringList()> eventNames;
        std::function<QString(const QString& event)> description;
        /// The handlers that the settings offer for an event.
        std::function<QStringList(const QString& event)> handlerNames;
        /// Edits the handler of the current row: locally when `local`.
        std::function<void(bool local)> editHandler;
        /// Marks the handlers changed.
        std::function<void()> modified;
        std::function<void()> reconnect;
        /// Makes the script server forget what it compiled, before a handler is renamed or goes.
        std::function<void()> resetServer;
    };

    TEventsTab(TEditorContext& context, THooks hooks);

    /// The page that the tab's widgets fill when it is first shown or asked for.
    QWidget* Frame() const { return m_page; }
    /// Builds the widgets once; the rows, their checks and their saving work without them.
    void BuildPage();
    QWidget* Page() {
        BuildPage();
        return m_page;
    }
    TStaticSet& Set() { return ssFunctions; }
    /// The state of the script server's registry, shown at the right of the tab's bar.
    void SetStatus(const QString& text);
    QLabel& Status() {
        BuildPage();
        return *DBRegName;
    }
    TCoolGrid& Grid() {
        BuildPage();
        return *cgFunctions;
    }

    /// Fills the rows from the page's event set; null empties and closes them.
    void Load(const Ref<IVariables>& events, const Ref<IVariables>& baseEvents);
    /// Writes the rows into the event set, in order.
    void Save(const Ref<IVariables>& events);
    /// The report lines of the handlers whose faults are in `mask`.
    QString Report(int mask);
    /// Without editing, the handlers take no change.
    void SetEditable(bool editable);

    /// The base template's script for the current handler; empty when the base has none.
    QString BaseScript() const;
    /// Whether the current row is a base handler whose script differs from the base's.
    bool DiffersFromBase() const;
    /// "Загрузить текст обработчика из базового шаблона": the base's script for the current row.
    void SetEventToInherited();
    QAction* InheritAction() {
        BuildPage();
        return gtbSetEventToInherited;
    }

private:
    void BuildFields();
    void BuildGrid();
    bool IsBaseHandler() const;
    void Scrolled();

    TEditorContext& m_context;
    THooks m_hooks;
    TStaticSet ssFunctions;
    TCoolGrid* cgFunctions = nullptr;
    QLabel* DBRegName = nullptr;
    QAction* gtbSetEventToInherited = nullptr;
    QWidget* m_page;
    QString m_status = u"  Удаленный реестр не подключен"_s;
    bool m_editable = true;
    Ref<IVariables> m_baseEvents;
    bool m_loading = false;
};

/// The prefix of a handler's name for how it stands to its ancestor's: ">" before, "<" after,
/// "~" instead; none by default.
QString DirectionPrefix(int direction);
/// Splits the stored name of a handler into its direction and the event name.
int SplitDirection(QString& name);

} // namespace tessara::columnedit
