#pragma once

#include "platform/com/Dispatch.h"
#include "platform/core/Xml.h"

namespace tessara {

inline constexpr Guid CLSID_Variables = "{6B1E0C01-52A7-4D38-9F41-7C0D5E2A9B10}";

/// Named values in the order in which they were first put. Names ignore case.
///
/// A value keeps its type through saving. It may be any plain value, an array, or one of these
/// objects: IVariables, ITableInfoX, IZorStyle, IStream. Any other object can be held but not
/// saved.
class IVariables : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D01-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual int Count() const = 0;
    virtual QString NameAt(int index) const = 0;
    virtual Variant ValueAt(int index) const = 0;
    virtual bool Exists(const QString& name) const = 0;
    /// Empty when there is no such name.
    virtual Variant Value(const QString& name) const = 0;
    /// Adds or replaces. An object is held as it is, not copied.
    virtual void SetValue(const QString& name, const Variant& value) = 0;
    /// An absent name is no error.
    virtual void Remove(const QString& name) = 0;
    virtual void Clear() = 0;

    /// Adds or replaces by name and never removes. The objects listed above are copied.
    virtual void Merge(const Ref<IVariables>& source) = 0;
    /// Becomes an exact copy, as Clear and Merge would make it.
    virtual void Assign(const Ref<IVariables>& source) = 0;

    /// One `name=value` line for each value. A value of several lines is written on one, as
    /// `$"first\r\nsecond"`. Setting the text replaces all values with texts.
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;

    /// Here and in all report objects: saving fills an empty element of any name, and loading
    /// replaces the whole content or raises EXML and changes nothing. A null element is empty.
    virtual void SaveToXML(XmlElement element) const = 0;
    virtual void LoadFromXML(XmlElement element) = 0;
};

/// A column, a column set, a page or a template: whatever carries named properties.
class IZorProperties : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D02-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    /// Always the same object.
    virtual Ref<IVariables> Properties() const = 0;

    bool HasProperty(const QString& name) const { return Properties()->Exists(name); }
    Variant Property(const QString& name) const { return Properties()->Value(name); }
    void SetProperty(const QString& name, const Variant& value) {
        Properties()->SetValue(name, value);
    }
};

} // namespace tessara
