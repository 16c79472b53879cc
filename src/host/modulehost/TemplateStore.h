#pragma once

#include "host/registry/Database.h"
#include "platform/api/TemplatesTextModule.h"

#include <functional>
#include <memory>

namespace tessara::host {

/// One template that the host keeps.
struct TTemplateRow {
    int id = 0;
    QString name;
    /// What the editor shows as the template's name; may be a file's full path.
    QString caption;
    bool readOnly = false;
    /// When an editor last put the template back, as the user reads it; empty before.
    QString saved;
};

/// The host's templates, kept as text in an SQLite file of the user. Every statement binds its
/// values.
class TTemplateStore {
public:
    explicit TTemplateStore(const QString& path);

    std::vector<TTemplateRow> Rows();
    /// Answers the new row's identifier.
    int Add(const QString& name, const QString& caption, const QString& text);
    void Delete(int id);
    QString Text(int id);
    /// Answers the time of the save, as shown.
    QString SetText(int id, const QString& text);
    QString Caption(int id);
    bool ReadOnly(int id);
    void SetReadOnly(int id, bool value);

private:
    QVariant Value(const QString& column, int id);

    TDatabase m_database;
};

/// The template of one row as the host hands it to an editor. A save that the editor puts back
/// is written into the row at once, and `onSaved` tells the host's window.
class TTemplateModule : public TInterfacedObject<ITemplatesTextModule> {
public:
    TTemplateModule(std::shared_ptr<TTemplateStore> store, int id,
                    std::function<void(int id, const QString& saved)> onSaved);

    int Id() const { return m_id; }

    QString Text() override;
    void SetText(const QString& value) override;
    QString Caption() override;
    void SetCaption(const QString& value) override;
    bool ReadOnly() override;
    void SetReadOnly(bool value) override;

private:
    std::shared_ptr<TTemplateStore> m_store;
    int m_id;
    std::function<void(int, const QString&)> m_onSaved;
};

} // namespace tessara::host
