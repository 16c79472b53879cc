#pragma once

#include "platform/com/rtti/ClassInfo.h"
#include "platform/core/Text.h"
#include "platform/core/Xml.h"
#include "platform/core/uUnderObjects.h"

namespace tessara {

class TCustomXMLFiler;

enum class FilerValue {
    ByName = 1,     ///< enumerations and sets by name, not as numbers
    OnlyStored = 2, ///< only the properties that are stored for the object
    NoDefaults = 4, ///< no ordinal value that equals its declared default
    NoEmptyText = 8,
};
using FilerValues = QFlags<FilerValue>;
Q_DECLARE_OPERATORS_FOR_FLAGS(FilerValues)

enum class FilerMode {
    WriteElements = 1, ///< properties become child elements, not attributes
    ReadAttributes = 2,
};
using FilerModes = QFlags<FilerMode>;
Q_DECLARE_OPERATORS_FOR_FLAGS(FilerModes)

/// One property on its way, as the hooks see and may change it.
struct TPropXData {
    QObject* instance;
    /// Null when the class has no such property.
    const TPropInfo* propInfo;
    QString propName;
    QString xmlName;
    QString value;
};

/// Writes chosen published properties of an object and reads them back: string lists as comma
/// texts, nested objects as elements, and the items of a collection as elements named "item".
class TCustomXMLFiler : public TSafeObject {
public:
    /// Answers true when it has dealt with the property itself.
    using Hook = std::function<bool(TCustomXMLFiler&, TPropXData&)>;

    /// Entries "PropertyName=XmlName" or "PropertyName". Only these are written, and, unless the
    /// list is empty, only these are read.
    QStringList PropList;
    FilerValues ValueOptions = FilerValue::ByName | FilerValue::OnlyStored |
                               FilerValue::NoDefaults | FilerValue::NoEmptyText;
    FilerModes Mode = FilerMode::ReadAttributes;
    /// The name under which the class name is written; empty for none.
    QString ClassAttribute = u"class"_s;
    Hook OnRead;
    Hook OnWrite;

    void WriteObject(QObject& object);
    /// From the current element, or from "name=value" lines. Unknown names are ignored.
    void ReadObject(QObject& object);
    void ReadObject(QObject& object, const QStringList& lines);
    void ReadCollectionItem(QObject& item, QStringView text);

    /// The "name=value" lines of `node`, or of the current element. With `recursive`, a nested
    /// element gives the comma text of its own lines.
    virtual QStringList ReadProps(XmlElement node, bool recursive) = 0;
    virtual void WriteProp(const QString& name, const QString& value) = 0;
    virtual void ChangeProp(const QString& name, const QString& value) = 0;
    virtual void BeginElement(const QString& name) = 0;
    virtual void EndElement() = 0;

private:
    void WriteProperty(TPropXData& data);
    void WriteNested(const QString& name, QObject& object);
    std::optional<QString> ValueText(QObject& object, const TPropInfo& property) const;
    std::optional<QString> PropertyNameOf(const QString& xmlName) const;
    void ReadProperty(TPropXData& data);
    void ReadNested(QObject& object, const QString& text);
};

} // namespace tessara
