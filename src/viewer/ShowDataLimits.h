#pragma once

#include "platform/api/DataLimit.h"

#include <QDialog>

namespace tessara {
class TObjectInspector;
}

namespace tessara::viewer {

/// The small dialog that asks for the values of one kind of limit; only the rows that the kind
/// needs are shown.
class TfSetParams : public QDialog {
public:
    explicit TfSetParams(QWidget* parent = nullptr);

    /// The rows by their tabs: Date, StartType, PeriodBegin, PeriodEnd, Year, Month, Quarter.
    void ShowRows(const QStringList& tabs);
    TObjectInspector& Inspector() const { return *oiDateLimits; }

    /// Raise for a value that does not convert.
    int Year() const;
    /// Positions in their lists: months 0 for none to 13 for the closing one, quarters 0 to 5,
    /// start types 0 to 3.
    int Choice(const QString& tab) const;
    /// A day number.
    double Date(const QString& tab) const;

private:
    void PickDate(const QString& tab);

    TObjectInspector* oiDateLimits;
};

/// The seventeen values of a date limit object, and the commands that set its limits.
class TfShowDataLimits : public QDialog {
public:
    explicit TfShowDataLimits(QWidget* parent = nullptr);

    void ShowDataLimits(const Ref<IDataLimit>& limits);
    /// Fills the rows from the object; a value that it cannot give leaves its row empty.
    void ShowLimits(const Ref<IDataLimit>& limits);
    TObjectInspector& Inspector() const { return *oiPropDataLimits; }

private:
    struct TLimitCommand;
    void SetLimit(const TLimitCommand& command);
    void bClearLimitsClick();

    TObjectInspector* oiPropDataLimits;
    Ref<IDataLimit> m_limits;
};

void ShowDataLimitsObject(const Ref<IUnknown>& object);

} // namespace tessara::viewer
