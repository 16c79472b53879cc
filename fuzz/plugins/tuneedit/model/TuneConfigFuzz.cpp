#include "platform/core/Errors.h"
#include "plugins/tuneedit/model/TuneConfig.h"

#include <map>

using namespace tessara;

namespace {

/// The host's configuration store in memory, with its transactions.
class TMemoryStore : public TInterfacedObject<IConfigStore> {
public:
    Ref<IStream> ReadSection(int section, int) override {
        const auto found = m_sections.find(section);
        return MakeStream(found == m_sections.end() ? QByteArray() : found->second);
    }
    void WriteSection(int section, const Ref<IStream>& data) override {
        m_pending[section] = data->Data().Bytes();
    }
    void StartTransaction() override {
        if (m_depth++ == 0)
            m_pending = m_sections;
    }
    void Commit() override {
        if (--m_depth == 0)
            m_sections = m_pending;
    }
    void Rollback() override { m_depth = 0; }

    void Put(int section, QByteArrayView data) { m_sections[section] = data.toByteArray(); }

private:
    std::map<int, QByteArray> m_sections;
    std::map<int, QByteArray> m_pending;
    int m_depth = 0;
};

void Walk(tuneedit::TTuneConfig& config) {
    for (TStaticSet* table : config.Tables())
        table->ForEachRecord([&] {
            for (const TField* field : table->Fields())
                field->DisplayText();
        });
    config.EntryObjectType();
}

/// Changes the first row of each table, so that applying writes every section.
void TouchEveryTable(tuneedit::TTuneConfig& config) {
    for (TStaticSet* table : config.Tables()) {
        table->First();
        if (table->IsEmpty() || table->Fields().Count() == 0)
            continue;
        table->Edit();
        TField& field = table->Fields()[table->Fields().Count() - 1];
        field.SetValue(field.Value());
        table->Post();
    }
}

} // namespace

/// The input is the six sections that TuneEdit reads (workplaces, pages, objects, layouts,
/// entries, autoload), each a packed table, separated by the mark `\0SECTION\0`. What was read is
/// shown, changed, applied and read again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr QByteArrayView mark("\0SECTION\0", 9);
    constexpr int sections[] = {1, 2, 3, 6, 7, 8};
    const Ref<TMemoryStore> store = MakeRef<TMemoryStore>();
    QByteArrayView rest(data, qsizetype(size));
    for (const int section : sections) {
        const qsizetype at = rest.indexOf(mark);
        store->Put(section, at < 0 ? rest : rest.first(at));
        if (at < 0)
            break;
        rest = rest.sliced(at + mark.size());
    }
    try {
        tuneedit::TTuneConfig config;
        config.OnConfirm = [](const QString&) { return true; };
        config.LoadData(*store);
        Walk(config);
        TouchEveryTable(config);
        config.Apply(*store);
        tuneedit::TTuneConfig again;
        again.LoadData(*store);
        Walk(again);
    } catch (const Exception&) {
        // A section that cannot be read or a row that cannot be changed is refused.
    }
    return 0;
}
