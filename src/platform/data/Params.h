#pragma once

#include "platform/com/rtti/Persistent.h"
#include "platform/data/Field.h"

namespace tessara {

class TParams;

enum class TParamType { Unknown, Input, Output, InputOutput, Result };

/// A named value that goes with a data set: into its SQL statements and its packed table.
class TParam : public TPersistent {
public:
    ~TParam() override;

    /// Takes the field's name, type and value.
    void AssignField(const TField& field);

    QString Name;
    Variant Value = Variant::Null();
    TFieldType DataType = TFieldType::Unknown;
    TParamType ParamType = TParamType::Unknown;
    /// Unique within its list, for good.
    int ID() const { return m_id; }

private:
    friend class TParams;
    TParams* m_list = nullptr;
    int m_id = 0;
};

/// Owns its parameters. Names ignore letter case.
class TParams : public TCollection {
public:
    ~TParams() override { Clear(); }

    int ItemCount() const override { return int(m_params.size()); }
    TParam& ItemAt(int index) const override;
    TParam& AddItem() override;
    void ClearItems() override { Clear(); }
    void Clear();
    auto begin() const { return m_params.begin(); }
    auto end() const { return m_params.end(); }

    TParam* FindParam(const QString& name) const;
    /// Raises when there is no such parameter.
    TParam& ParamByName(const QString& name) const;
    TParam& CreateParam(TFieldType type, const QString& name, TParamType paramType);
    /// Sets the value of the parameter, which is created when it is missing.
    TParam& NeedParam(const QString& name, const Variant& value,
                      TFieldType type = TFieldType::String,
                      TParamType paramType = TParamType::Input);
    /// Sets every parameter that `source` has, and keeps the others.
    void Merge(const TParams& source);

    /// Takes the parameter over, also from another list.
    void AddParam(TParam& param);
    /// Gives the parameter up; null when it is not in the list.
    std::unique_ptr<TParam> RemoveParam(TParam& param);

private:
    friend class TParam;
    std::vector<TParam*> m_params;
    int m_nextId = 0;
};

} // namespace tessara
