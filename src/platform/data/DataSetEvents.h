#pragma once

#include "platform/core/Event.h"
#include "platform/data/DataTypes.h"

#include <QString>

namespace tessara {

/// The events of a data set. A `Before` handler refuses its operation by raising.
struct TDataSetEvents {
    /// Run for every operation, each after the operation's own event below.
    Event<TOperation> BeforeOperation;
    Event<TOperation> AfterOperation;

    Event<> BeforeOpen, AfterOpen;
    Event<> BeforeClose, AfterClose;
    Event<> BeforeInsert, AfterInsert;
    Event<> BeforeEdit, AfterEdit;
    Event<> BeforePost, AfterPost;
    Event<> BeforeCancel, AfterCancel;
    Event<> BeforeDelete, AfterDelete;

    /// Gives an inserted record its defaults.
    Event<> OnNewRecord;
    /// Sets the calculated fields of the record that the fields answer for.
    Event<> OnCalcFields;
    /// Asked while the data set is filtered, for the records that the filter text lets through.
    /// A new handler takes effect with the next SetFiltered or Refresh.
    Event<bool& /*accept*/> OnFilterRecord;
    /// A record could not be stored: a required value is missing, or the database refused it.
    Event<const QString& /*message*/, TDataAction& /*action*/> OnPostError;
    /// Asked by CanModify; may forbid inserting, editing and deleting.
    Event<bool& /*allow*/> OnModifyQuery;

    // While controls are disabled the next three are held back, and then run once.

    /// Records were posted, deleted, loaded or reverted.
    Event<> OnDataChanged;
    /// Another record is current, or none is.
    Event<> OnDataScrolled;
    Event<> OnStateChange;
};

} // namespace tessara
