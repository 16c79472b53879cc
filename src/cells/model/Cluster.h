#pragma once

#include "cells/model/Datum.h"

#include <QHash>

namespace tessara::cells {

/// Leads a cell to its datum. A top-level cluster owns the data; each member of the cluster cell
/// has a sub-cluster, which stands for one column at its parent's current record.
class TCluster {
public:
    struct TChild {
        QString Name;
        std::unique_ptr<TCluster> Cluster;
    };

    explicit TCluster(std::unique_ptr<TDatum> data = nullptr) : m_data(std::move(data)) {}

    bool IsTop() const { return !m_parent; }
    int Column() const { return m_column; }
    const std::vector<TChild>& Children() const { return m_children; }

    /// The sub-cluster of the member with exactly that name; made when missing.
    TCluster& ChildCluster(const QString& name);

    /// Takes a cluster in as the last column. Data of its own go into the first record.
    TCluster& AddChild(const QString& name, std::unique_ptr<TCluster> child);

    /// Keeps a member's column, at whatever depth, through a change of its name.
    void RenameMember(const QString& oldName, const QString& newName);

    /// Null when the current record has no value here.
    TDatum* FindDatum() const;
    QString GetValue() const;
    void SetValue(const QString& text);

    int RecNo() const { return m_recNo; }
    void SetRecNo(int index);
    int RecordCount() const;

    /// Each returns the record to go to. Without any data they do nothing and return -1.
    int Insert();
    int Append();
    int Delete();

private:
    TDatum& EnsureDatum();

    std::unique_ptr<TDatum> m_data;
    TCluster* m_parent = nullptr;
    int m_column = 0;
    int m_recNo = 0;
    std::vector<TChild> m_children;
    QHash<QString, TCluster*> m_childByName;
};

} // namespace tessara::cells
