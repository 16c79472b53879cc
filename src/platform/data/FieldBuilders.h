#pragma once

#include "platform/data/StaticSet.h"

#include <QStringList>

// Short ways to give an in-memory set its fields, each with the label that the user sees.
namespace tessara::fields {

TField& Text(TStaticSet& set, const QString& name, int size, const QString& label = {});
TField& Memo(TStaticSet& set, const QString& name, const QString& label = {});
TField& Number(TStaticSet& set, const QString& name, const QString& label = {});
TField& Flag(TStaticSet& set, const QString& name, const QString& label = {});
/// A field of any class, with its label when one is given; size 0 is the class's default.
template <class Field>
TField& Add(TDataSet& set, const QString& name, const QString& label = {}, int size = 0) {
    TField& field = set.AddField<Field>(name, size);
    if (!label.isEmpty())
        field.SetDisplayLabel(label);
    return field;
}
/// A number shown and chosen as one of `items`.
TField& Items(TStaticSet& set, const QString& name, const QStringList& items,
              const QString& label = {});

} // namespace tessara::fields
