#pragma once

#include "platform/core/Event.h"

namespace tessara {

class TDataSet;
class TDataSource;
class TField;

/// Keeps a view informed of the data set behind a data source. Link, source and data set may be
/// destroyed in any order.
class TDataLink {
public:
    TDataLink() = default;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;
    ~TDataLink();

    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);
    /// Null without a source or a data set.
    TDataSet* DataSet() const;
    /// Whether there is a data set and it is open.
    bool Active() const;

    /// The data set was opened, closed, replaced or destroyed, or it gained, lost or moved a field.
    /// Sent even while controls are disabled: drop all field pointers.
    Event<> OnReset;

    // While controls are disabled the next five are held back, and then sent once.

    /// A field's label, format, width or the like changed.
    Event<> OnLayoutChanged;
    /// Any number of records came, went, moved or changed.
    Event<> OnDataChanged;
    /// A field of the record being edited changed; null stands for several.
    Event<TField*> OnRecordChanged;
    /// Another record is current.
    Event<> OnScrolled;
    Event<> OnStateChanged;

    /// The record is about to be posted or left: store the text being typed, or raise to stop that.
    Event<> OnUpdateData;

private:
    TDataSource* m_source = nullptr;
};

} // namespace tessara
