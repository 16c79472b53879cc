#pragma once

#include "platform/report/ZorTemplates.h"

namespace tessara::report {

class TZorViewer final : public TAutoObject<IZorViewer> {
public:
    void Load(const QString& path) override {
        const Ref loaded = MakeRef<TZorTemplates>();
        loaded->LoadFromFile(path);
        m_page = loaded->Count() > 0 ? loaded->Item(0) : loaded->Add();
    }
    Ref<ITableInfoX> TableInfo() const override { return m_page->TableInfo(); }
    Ref<ITableListX> Queries() const override { return m_page->Queries(); }

private:
    Ref<IZorTemplate> m_page = MakeRef<TZorTemplate>();
};

} // namespace tessara::report
