#include "platform/data/FieldBuilders.h"

#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"

namespace tessara::fields {
namespace {

TField& Labelled(TField& field, const QString& label) {
    if (!label.isEmpty())
        field.SetDisplayLabel(label);
    return field;
}

} // namespace

TField& Text(TStaticSet& set, const QString& name, int size, const QString& label) {
    return Labelled(set.AddField<TStringField>(name, size), label);
}

TField& Memo(TStaticSet& set, const QString& name, const QString& label) {
    return Labelled(set.AddField<TMemoField>(name), label);
}

TField& Number(TStaticSet& set, const QString& name, const QString& label) {
    return Labelled(set.AddField<TIntegerField>(name), label);
}

TField& Flag(TStaticSet& set, const QString& name, const QString& label) {
    return Labelled(set.AddField<TBooleanField>(name), label);
}

TField& Items(TStaticSet& set, const QString& name, const QStringList& items,
              const QString& label) {
    auto& field = set.AddField<TStringsField>(name);
    field.SetItems(items);
    return Labelled(field, label);
}

} // namespace tessara::fields
