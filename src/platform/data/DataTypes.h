#pragma once

#include "platform/core/Errors.h"

#include <QFlags>

namespace tessara {

/// A data set or a field refuses an operation.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// Scripts, XML and packed tables know the following codes by their numbers.

enum class TFieldType {
    Unknown,
    String,
    Smallint,
    Integer,
    Word,
    Boolean,
    Float,
    Currency,
    BCD,
    Date,
    Time,
    DateTime,
    Bytes,
    VarBytes,
    AutoInc,
    Blob,
    Memo,
    Graphic,
    FmtMemo,
    ParadoxOle,
    DBaseOle,
    TypedBinary,
    Cursor,
    FixedChar,
    WideString,
    Largeint,
    ADT,
    Array,
    Reference,
    DataSet,
    OraBlob,
    OraClob,
    Variant,
    Interface,
    IDispatch,
    Guid,
};

enum class TFieldKind { Data, Calculated, Lookup, InternalCalc, Aggregate };

enum class TFieldAlignment { Left, Right, Center };

enum class TDataSetState { Inactive, Browse, Edit, Insert, SetKey };

/// What BeforeOperation and AfterOperation report, and what DisableEvents silences.
enum class TOperation {
    Calculate = 0, ///< OnCalcFields; only for DisableEvents.
    Open = 1,
    Close = 2,
    Insert = 3,
    Edit = 4,
    Delete = 5,
    Cancel = 6,
    Post = 7,
    Leave = 8, ///< The cursor leaves the current record.
    Refresh = 9,
    ApplyUpdates = 10,
    CancelUpdates = 11,
};

/// What OnPostError asks for: raise the error, give up silently, or post again.
enum class TDataAction { Fail, Abort, Retry };

enum class TUpdateStatus { Unmodified, Modified, Inserted, Deleted };

/// The records that a data set with cached updates shows: bit n stands for TUpdateStatus n.
enum TUpdateRecordType { rtUnmodified = 1, rtModified = 2, rtInserted = 4, rtDeleted = 8 };
using TUpdateRecordTypes = QFlags<TUpdateRecordType>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TUpdateRecordTypes)

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = QFlags<TLocateOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

} // namespace tessara
