#pragma once

#include "platform/api/ProjectManager.h"
#include "support/Sandbox.h"

#include <QAction>

namespace tessara::test {

/// A host project that answers IProjectManager and notes each call as a line.
class TFakeProject : public TInterfacedObject<IProjectManager> {
public:
    void AddButtonList(const Ref<IButtonList>& list) override {
        calls << u"AddButtonList %1"_s.arg(list->Actions().size());
        lists.push_back(list);
    }
    void RemoveButtonList(const Ref<IButtonList>& list) override {
        calls << u"RemoveButtonList"_s;
        std::erase(lists, list);
    }
    int InsertMenu(const Ref<IProjectModule>& module, const Variant& newMenu) override {
        calls << u"InsertMenu %1"_s.arg(++lastCookie);
        menuModule = module;
        menu = newMenu;
        return lastCookie;
    }
    void ReplaceMenu(const Ref<IProjectModule>& module, const Variant& newMenu,
                     int cookie) override {
        calls << u"ReplaceMenu %1"_s.arg(cookie);
        menuModule = module;
        menu = newMenu;
    }
    void RemoveMenu(const Variant& cookie) override {
        calls << u"RemoveMenu %1"_s.arg(cookie.ToInt());
        menu = {};
    }
    void SetStatusPanels(const Variant& newPanels) override {
        calls << (newPanels.IsNull() ? u"SetStatusPanels Null"_s
                                     : u"SetStatusPanels %1"_s.arg(newPanels.Items().size()));
        panels = newPanels;
    }

    QStringList TakeCalls() { return std::exchange(calls, {}); }

    QStringList calls;
    std::vector<Ref<IButtonList>> lists;
    Ref<IProjectModule> menuModule;
    Variant menu;
    Variant panels;
    int lastCookie = 0;
};

/// A project that offers no project manager.
class TBareProject : public TInterfacedObject<IUnknown> {};

} // namespace tessara::test
