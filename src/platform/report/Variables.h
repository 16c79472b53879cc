#pragma once

#include "platform/api/ReportValues.h"
#include "platform/com/ComObject.h"
#include "platform/report/Lists.h"
#include "platform/report/ValueXml.h"

#include <QHash>

namespace tessara::report {

class TVariables final : public TAutoObject<IVariables> {
public:
    static Ref<TVariables> CopyOf(const Ref<IVariables>& source);
    /// Exchanges the contents, so that a loaded or copied one goes in without a chance to fail.
    void Swap(TVariables& other);
    int IndexOf(const QString& name) const;

    int Count() const override { return static_cast<int>(m_entries.size()); }
    QString NameAt(int index) const override { return ItemAt(m_entries, index).name; }
    Variant ValueAt(int index) const override { return ItemAt(m_entries, index).value; }
    bool Exists(const QString& name) const override { return IndexOf(name) >= 0; }
    Variant Value(const QString& name) const override;
    void SetValue(const QString& name, const Variant& value) override;
    void Remove(const QString& name) override;
    void Clear() override;
    void Merge(const Ref<IVariables>& source) override;
    void Assign(const Ref<IVariables>& source) override { Swap(*CopyOf(source)); }
    QString Text() const override;
    void SetText(const QString& text) override;
    void SaveToXML(XmlElement element) const override { WriteValues(element, *this); }
    void LoadFromXML(XmlElement element) override;

private:
    std::vector<TNamedValue> m_entries;
    /// Positions of the first entries by folded name; completed when a long list is searched.
    mutable QHash<QString, int> m_index;
};

} // namespace tessara::report
