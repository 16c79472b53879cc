#pragma once

#include "platform/api/Registry.h"
#include "platform/api/ScriptHost.h"
#include "platform/data/DataSet.h"

#include <QPointer>

/// What the editor hands the host's script server: scripts kept in rows of its data sets, and the
/// services that the server asks its provider for.
namespace tessara::columnedit {

/// One script in a row of a data set, found again by the value of a key field. Without a data
/// set it is read-only and reads as its default text.
class TUlxProgramEntry : public TInterfacedObject<IUlxProgram> {
public:
    TUlxProgramEntry(TDataSet* dataSet, QString defaultText, QString keyField, QString textField);

    int Kind() override { return m_recordId; }
    int Flags() override { return 0; }
    /// The caption, then the key value in double quotes.
    QString GetName() override;
    void SetName(const QString& name) override { m_caption = name; }
    /// The row's text, or the default text when it is empty or the row is gone.
    QString GetText() override;
    /// Stores the text in the row; nothing without a data set or a row.
    void SetText(const QString& text) override;
    QString GetFullName() override { return m_keyValue; }
    bool GetReadOnly() override { return !m_dataSet; }

private:
    bool Locate();

    QPointer<TDataSet> m_dataSet;
    QString m_defaultText;
    QString m_keyField;
    QString m_textField;
    QString m_keyValue;
    int m_recordId = -1;
    QString m_caption;
};

/// The provider of services that the editor gives the script server: the remote registry.
/// Every other service is refused.
class TStubZorEdit : public TInterfacedObject<> {
public:
    void* QueryInterface(const Guid& iid) override;

    Ref<IRegistry> registry;
};

} // namespace tessara::columnedit
