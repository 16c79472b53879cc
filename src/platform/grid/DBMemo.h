#pragma once

#include "platform/data/DataLink.h"

#include <QPlainTextEdit>

namespace tessara {

/// Shows and edits a text field of the current record; typing puts the record into editing.
class TDBMemo : public QPlainTextEdit {
public:
    explicit TDBMemo(QWidget* parent = nullptr);

    void SetDataSource(TDataSource* source);
    void SetFieldName(const QString& name);

private:
    TField* Field() const;
    void Load();
    void Store();

    TDataLink m_link;
    QString m_fieldName;
    bool m_loading = false;
};

} // namespace tessara
