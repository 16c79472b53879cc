#include "cells/model/CellValues.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellLayout.h"
#include "cells/model/CellRecords.h"
#include "cells/model/Evaluation.h"
#include "cells/model/LooseText.h"
#include "cells/model/OutputText.h"
#include "cells/model/Recall.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"
#include "platform/values/DateFormat.h"
#include "platform/values/EditMask.h"

namespace tessara::cells {

namespace {

TPageState pageState;

bool IsBlankInput(const QString& editMask, const QString& value) {
    try {
        return !editMask.isEmpty() && value == FormatMaskText(editMask, {});
    } catch (const Exception&) {
        return false; // a malformed mask must not keep a value from being stored
    }
}

void Store(TCell& cell, const QString& value) {
    if (cell.ClusterOwner()) {
        SetMemberValue(cell, value);
    } else {
        cell.Data().Text = value;
        cell.Changed();
    }
    AdjustAutoHeight(cell, true);
}

void ApplyRichText(TCell& cell, const QString& value) {
    TRichText text;
    text.Append(value, cell.Font());
    cell.Data().Format = text.Text;
    cell.Data().RichRuns = text.Runs;
}

} // namespace

QString GetRawValue(TCell& cell) {
    try {
        return RawValue(cell);
    } catch (const Exception&) {
        return StoredValue(cell);
    }
}

QString GetValue(TCell& cell) {
    return Value(cell, nullptr);
}

QString GetText(TCell& cell) {
    return OutputText(cell, nullptr).Text;
}

TRichText GetDisplayText(TCell& cell) {
    const TCellData& data = cell.Data();
    return data.RichRuns.empty() ? OutputText(cell, nullptr)
                                 : TRichText{data.Format, data.RichRuns};
}

QString GetEditValue(TCell& cell) {
    switch (cell.OutType()) {
    case otPageIndex:
    case otPageCount:
        return cell.Data().Text;
    case otCounter:
        return StoredValue(cell);
    default:
        return GetRawValue(cell);
    }
}

void SetText(TCell& cell, const QString& value) {
    const QString text = IsBlankInput(cell.EditMask(), value) ? QString() : value;
    const bool offset = cell.OutType() == otPageIndex || cell.OutType() == otCounter;
    if (text == (offset ? StoredValue(cell) : GetRawValue(cell)))
        return;
    if (cell.HasOutLine(olRichText))
        ApplyRichText(cell, text);
    Store(cell, text);
}

void SetValue(TCell& cell, const QString& value) {
    if (value != GetRawValue(cell))
        Store(cell, value);
}

void SetTextFromEditor(TCell& cell, const QString& value) {
    SetText(cell, value);
    const TCellDocument* document = cell.FindDocument();
    if (document && document->View())
        document->View()->ShowEditValue(cell, value);
}

void SetRichText(TCell& cell, const TRichText& text) {
    TCellData& data = cell.Data();
    if (data.RichRuns.empty() || text.Text.isEmpty())
        data.Text.clear();
    data.Format = text.Text;
    data.RichRuns = text.Runs;
    cell.Changed();
    AdjustAutoHeight(cell, true);
}

QString GetTextValue(TCell& cell, const QString& key) {
    return TSafeStringList(SplitLines(cell.Data().Text)).Value(key);
}

void SetTextValue(TCell& cell, const QString& key, const QString& value) {
    TSafeStringList lines(SplitLines(cell.Data().Text));
    lines.SetValue(key, value);
    cell.Data().Text = lines.Text();
    cell.Changed();
}

int AsInteger(TCell& cell) {
    return StrToIntLoose(GetValue(cell), 0);
}

double AsFloat(TCell& cell) {
    return StrToFloatOrZero(GetValue(cell));
}

double AsDate(TCell& cell) {
    return StrToDateLoose(GetValue(cell));
}

void SetAsInteger(TCell& cell, int value) {
    SetValue(cell, QString::number(value));
}

void SetAsFloat(TCell& cell, double value) {
    SetValue(cell, FloatToStr(value));
}

void SetAsDate(TCell& cell, double value) {
    SetValue(cell, DateToStr(value));
}

TPageState PageState() {
    return pageState;
}

void SetPageState(TPageState state) {
    pageState = state;
    ForgetPositions();
}

} // namespace tessara::cells
