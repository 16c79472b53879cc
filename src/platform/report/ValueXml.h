#pragma once

#include "platform/api/ReportValues.h"

namespace tessara::report {

struct TNamedValue {
    QString name;
    Variant value;
};

/// Fills an empty element with a value of any type; raises for an object that has no stored form.
void WriteValue(XmlElement element, const TNamedValue& value);
TNamedValue ReadValue(XmlElement element);

/// Appends a <Value> for each entry.
void WriteValues(XmlElement parent, const IVariables& values);
/// Puts the entry that a <Value> holds; raises for any other element.
void ReadValueInto(IVariables& values, XmlElement element);

} // namespace tessara::report
