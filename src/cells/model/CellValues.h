#pragma once

#include "cells/model/Cell.h"

/// Reading and writing what a cell holds. Results are remembered until something changes.
namespace tessara::cells {

/// The value before aggregate and formula: the stored text, the current record's value, a counter,
/// a page number or the outcome of a condition. A condition that fails gives the stored text.
QString GetRawValue(TCell& cell);

/// The value as formulas see it. Raises when it cannot be computed.
QString GetValue(TCell& cell);

/// The value as formatted for display; the raw value when it cannot be computed.
QString GetText(TCell& cell);

/// What is drawn: GetText with its runs, or the cell's rich text.
TRichText GetDisplayText(TCell& cell);

/// What an editor starts with.
QString GetEditValue(TCell& cell);

/// Stores what a user typed. A rich-text cell starts over in its own font.
void SetText(TCell& cell, const QString& value);

/// Stores a value as it is.
void SetValue(TCell& cell, const QString& value);

/// SetText, and an editor that is open on the cell shows the value.
void SetTextFromEditor(TCell& cell, const QString& value);

/// Stores the text and runs of a rich-text cell.
void SetRichText(TCell& cell, const TRichText& text);

/// Reads and writes the stored text as lines of key=value.
QString GetTextValue(TCell& cell, const QString& key);
void SetTextValue(TCell& cell, const QString& key, const QString& value);

/// Dates count days from 30.12.1899.
int AsInteger(TCell& cell);
double AsFloat(TCell& cell);
double AsDate(TCell& cell);
void SetAsInteger(TCell& cell, int value);
void SetAsFloat(TCell& cell, double value);
void SetAsDate(TCell& cell, double value);

/// What page-number cells show. The number counts from 1; the count is 0 while it is not known.
struct TPageState {
    int Number = 1;
    int Count = 0;
};
TPageState PageState();
void SetPageState(TPageState state);

} // namespace tessara::cells
