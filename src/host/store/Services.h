#pragma once

#include "host/store/HostStore.h"
#include "platform/api/Dereference.h"
#include "platform/api/HostServices.h"
#include "platform/api/ScriptHost.h"
#include "platform/com/ComObject.h"

#include <map>

/// The host's services over its store, shared by the host's project and the layer database's
/// common functions, so that both see one path manager.
namespace tessara::host {

class TConfigStore : public Implements<TComObject, IConfigStore> {
public:
    explicit TConfigStore(std::shared_ptr<TDatabase> database = OpenHostStore());

    Ref<IStream> ReadSection(int section, int version) override;
    void WriteSection(int section, const Ref<IStream>& data) override;
    void StartTransaction() override { m_data.Database().StartTransaction(); }
    void Commit() override { m_data.Database().Commit(); }
    void Rollback() override { m_data.Database().Rollback(); }

private:
    THostData m_data;
};

class TParamsCollection : public Implements<TComObject, IParamsCollection> {
public:
    explicit TParamsCollection(std::shared_ptr<TDatabase> database = OpenHostStore());

    int Count() override { return int(m_items.size()); }
    TReportParam Item(int index) override;

private:
    std::vector<TReportParam> m_items;
};

class TDynamic : public Implements<TComObject, IDynamic> {
public:
    explicit TDynamic(std::shared_ptr<TDatabase> database = OpenHostStore()) : m_data(database) {}

    QString Text(int reportId, const Variant& value) override;
    /// An empty text removes the row.
    void SetText(int reportId, const Variant& value, const QString& text);

private:
    THostData m_data;
};

/// Strings and streams in the store, objects by code. Objects that nobody set are made on first
/// request: the registry on the user's store, the dereference provider, the report parameters and
/// the dynamic settings; there is no progress display.
class TPathManager : public Implements<TComObject, IPathManager> {
public:
    explicit TPathManager(std::shared_ptr<TDatabase> database = OpenHostStore());

    Ref<IUnknown> GetObject(int code) override;
    void SetObject(int code, const Ref<IUnknown>& object) override;
    QString GetPath(int code) override;
    void SetPath(int code, const QString& path) override;
    void PrepareApply() override {}
    int State() override { return 0; }
    Ref<IUnknown> GetStream(int code, bool& found) override;
    void SetStream(int code, const Ref<IUnknown>& stream, bool& done) override;
    bool ScriptAction(int action, int kind, const QString& name, const Variant& params) override;

    /// Action 2 of ScriptAction: edits the program value of the folder in the script editor.
    static constexpr int EditScript = 2;

protected:
    virtual Ref<IUnknown> MakeObject(int code);
    /// The server whose editor opens scripts.
    virtual Ref<IUlxServer> ScriptServer();

private:
    std::shared_ptr<TDatabase> m_database;
    THostData m_data;
    std::map<int, Ref<IUnknown>> m_objects;
};

} // namespace tessara::host
