#pragma once

#include "host/client/Configuration.h"
#include "platform/api/ProjectModule.h"

#include <QWidget>

class QLabel;
class QStackedLayout;
class QTabWidget;

namespace tessara {
class TAxControl;
}

namespace tessara::host {

class THostProject;

/// What a page places: a named class.
struct TPlacedClass {
    QString Caption;
    QString ClassId;
};

/// A page of the host: the sections that its entries place, as tabs when there are several, or
/// the page's entries when none is placed. Sections are created when they are first shown and
/// driven as the user comes and goes: initialise, activate and the primary action at first, then
/// deactivate and activate; done when the page closes.
class TPageView : public QWidget {
public:
    TPageView(QWidget* parent, THostProject& project, int page, std::vector<TPlacedClass> placed,
              const std::vector<TPageEntry>& entries, const THostConfiguration& config);
    ~TPageView() override;

    int PageId() const { return m_page; }
    /// The page comes on screen, or a tab of it.
    void Enter();
    /// The page leaves the screen.
    void Leave();
    /// Deactivates the active section, sends done to every section and releases them.
    void Close();
    /// Asks each started section whether the host may close; false once one refuses.
    bool CloseQuery();

    bool CanExecute() const;
    /// The primary action of the section on screen.
    void Execute();

    /// The section on screen; null when it is none.
    IProjectModule* ActiveModule() const;
    /// The control that shows each placed class; null where creating it failed.
    std::vector<TAxControl*> Controls() const;
    /// The reason shown where a class could not be shown or started; empty when none.
    QString ErrorText(int index = 0) const;

private:
    struct TSlot {
        TPlacedClass Placed;
        QWidget* Frame = nullptr;
        TAxControl* Control = nullptr;
        Ref<IProjectModule> Module;
        QLabel* Error = nullptr;
        bool Created = false;
        bool Started = false;
        bool Active = false;
    };

    TSlot* Current();
    const TSlot* Current() const;
    void Create(TSlot& slot);
    void Start(TSlot& slot);
    void Activate(TSlot& slot);
    void Deactivate(TSlot& slot);
    void ShowError(TSlot& slot, const QString& text);
    /// False when the section refused; the text has then been shown.
    bool Drive(TSlot& slot, ModuleAction action);
    void TabChanged(int index);

    THostProject& m_project;
    int m_page;
    std::vector<TSlot> m_slots;
    QTabWidget* m_tabs = nullptr;
    int m_shownTab = -1;
    bool m_onScreen = false;
};

} // namespace tessara::host
