#include "platform/report/Values.h"

#include "platform/api/ReportColumns.h"
#include "platform/core/Stream.h"
#include "platform/report/Variables.h"
#include "platform/report/ZorStyle.h"

namespace tessara::report {
namespace {

constexpr int MaxNesting = 64;
thread_local int nesting = 0;

Ref<IUnknown> CopyObject(const Ref<IUnknown>& object) {
    if (const Ref variables = As<IVariables>(object))
        return TVariables::CopyOf(variables);
    if (const Ref table = As<ITableInfoX>(object))
        return table->Clone();
    if (const Ref style = As<IZorStyle>(object))
        return TZorStyle::CopyOf(style);
    if (const Ref stream = As<IStream>(object))
        return MakeStream(stream->Data().Bytes());
    return object;
}

Variant CopyArray(const Variant& array) {
    std::vector<Variant> items;
    std::ranges::transform(array.Items(), std::back_inserter(items), CopyValue);
    return Variant::Array(std::move(items), array.Bounds());
}

} // namespace

TNestingLevel::TNestingLevel() {
    if (nesting == MaxNesting)
        throw Exception(u"Значения вложены слишком глубоко или коллекция содержит саму себя"_s);
    ++nesting;
}

TNestingLevel::~TNestingLevel() {
    --nesting;
}

Variant CopyValue(const Variant& value) {
    const TNestingLevel level;
    if (value.IsObject())
        return Variant(CopyObject(value.ToObject())).Cast(value.Type());
    return value.IsArray() ? CopyArray(value) : value;
}

} // namespace tessara::report
