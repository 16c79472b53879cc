#pragma once

#include "platform/ui/FileDialogs.h"
#include "templates/Macros.h"

#include <QObject>

#include <memory>

class QMenu;
class QToolBar;

namespace tessara::templates {

class TCustomContainer;
class TEventsProcsDlg;
class TMacroButtonsDlg;
class TProcsButtonsDlg;

/// The main window's commands that change the template's page set or what the whole template
/// carries: joining the pages of other templates, the page order, the report buttons, the
/// template events and their part of the check, and the macro tool bar.
class TTemplateCommands : public QObject, public IMacroTemplate {
public:
    /// Puts its buttons on the main tool bar, its menu on the menu bar and the macro tool bar
    /// below them; lives as long as the window.
    explicit TTemplateCommands(TCustomContainer& main);
    ~TTemplateCommands() override;

    /// "Присоединить шаблоны": the pages of the chosen templates join this one, as they are.
    void tbJoinTemplatesClick();
    void JoinTemplates(const QStringList& files);
    /// The page-order menu at the mouse: a click shows the page, dragging an item onto another
    /// exchanges the two pages.
    void tbSortPagesClick();
    void PagesExchanged(int from, int to);
    QMenu& PageOrderMenu() const { return *m_pageOrder; }
    /// The dialog of "Присоединить шаблоны", whose filter a program sets.
    TFileDialog& JoinDialog() { return OpnTmpl; }

    /// "Кнопки в отчете" and "Общие события шаблона": a confirmed dialog marks the template
    /// modified and its scripts for the next check.
    void miButtonsClick();
    void tbEventsClick();
    /// The dialogs, made on first use and kept.
    TProcsButtonsDlg& GetButtonsDlg();
    TEventsProcsDlg& GetEventsDlg();
    TMacroButtonsDlg& GetMacroButtonsDlg();
    /// The check's part for the report buttons and the template events that changed since the
    /// last one: the main window's report gets a line for each that has a faulty script.
    void CheckTemplateScripts();

    /// Loads the macro list and puts one button for each macro on `bar`.
    void RebuildMacroButtons();
    TMacroList& Macros() { return m_macros; }
    /// "&Кнопки...": the macro buttons dialog; a confirmed list is written and the buttons rebuilt.
    void MacrosMenuItemClick();

    QString TemplateFileName() const override;
    bool TemplateModified() const override;
    void SaveTemplate() override;
    void WriteCopy(const QString& copy) override;
    void ReadCopy(const QString& copy) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The buttons of the list as it stands.
    void RebuildButtons();

    TCustomContainer& m_main;
    TFileDialog OpnTmpl;
    std::unique_ptr<TProcsButtonsDlg> m_buttonsDlg;
    std::unique_ptr<TEventsProcsDlg> m_eventsDlg;
    std::unique_ptr<TMacroButtonsDlg> m_macroDlg;
    QMenu* m_pageOrder;
    QToolBar* m_macroBar;
    int m_dragFrom = -1;
    TMacroList m_macros;
};

} // namespace tessara::templates
