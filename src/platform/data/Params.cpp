#include "platform/data/Params.h"

namespace tessara {

TParam::~TParam() {
    if (m_list)
        std::erase(m_list->m_params, this);
}

void TParam::AssignField(const TField& field) {
    Name = field.FieldName();
    DataType = field.DataType();
    Value = field.Value();
}

TParam& TParams::ItemAt(int index) const {
    CheckIndex(index, ItemCount());
    return *m_params[index];
}

TParam& TParams::AddItem() {
    auto* param = new TParam;
    AddParam(*param);
    return *param;
}

void TParams::Clear() {
    for (TParam* param : std::exchange(m_params, {}))
        delete param;
}

TParam* TParams::FindParam(const QString& name) const {
    const auto found =
        std::ranges::find_if(m_params, [&](TParam* param) { return SameText(param->Name, name); });
    return found == m_params.end() ? nullptr : *found;
}

TParam& TParams::ParamByName(const QString& name) const {
    TParam* param = FindParam(name);
    if (!param)
        throw EDatabaseError(u"Параметр \"%1\" не найден"_s.arg(name));
    return *param;
}

TParam& TParams::CreateParam(TFieldType type, const QString& name, TParamType paramType) {
    TParam& param = AddItem();
    param.Name = name;
    param.DataType = type;
    param.ParamType = paramType;
    return param;
}

TParam& TParams::NeedParam(const QString& name, const Variant& value, TFieldType type,
                           TParamType paramType) {
    TParam* found = FindParam(name);
    TParam& param = found ? *found : CreateParam(type, name, paramType);
    param.Value = value;
    return param;
}

void TParams::Merge(const TParams& source) {
    for (const TParam* param : source)
        NeedParam(param->Name, param->Value, param->DataType, param->ParamType);
}

void TParams::AddParam(TParam& param) {
    if (param.m_list)
        std::erase(param.m_list->m_params, &param);
    param.m_list = this;
    param.m_id = m_nextId++;
    param.setParent(this);
    m_params.push_back(&param);
}

std::unique_ptr<TParam> TParams::RemoveParam(TParam& param) {
    if (std::erase(m_params, &param) == 0)
        return nullptr;
    param.m_list = nullptr;
    param.setParent(nullptr);
    return std::unique_ptr<TParam>(&param);
}

} // namespace tessara
