#include "framework/model/SharedHelpers.h"

#include "platform/api/UlxShow.h"
#include "platform/com/Activation.h"
#include "platform/data/DataSet.h"

namespace tessara {
namespace {

bool HoldsSame(const TField& field, const Variant& value) {
    if (field.DataType() == TFieldType::String)
        return SameText(field.AsString(), value.ToString());
    return field.Value() == value;
}

/// The position of the quote that closes the one at `position`; `position` for any other character.
qsizetype SkipQuoted(const QString& line, qsizetype position) {
    const bool isQuote = line[position] == u'"' || line[position] == u'\'';
    return isQuote ? std::max(line.indexOf(line[position], position + 1), position) : position;
}

} // namespace

bool IsRecordUnique(const std::vector<const TField*>& fieldList,
                    const std::function<bool()>& counts) {
    if (fieldList.empty() || !fieldList.front()->DataSet())
        return true;
    const TDataSet& dataSet = *fieldList.front()->DataSet();
    const TBookmark current = dataSet.Bookmark();
    std::vector<Variant> values;
    for (const TField* field : fieldList)
        values.push_back(field->Value());

    const auto matches = [](const TField* field, const Variant& value) {
        return HoldsSame(*field, value);
    };
    bool unique = true;
    dataSet.ForEachStoredRecord([&] {
        if (unique && dataSet.Bookmark() != current && (!counts || counts()))
            unique = !std::ranges::equal(fieldList, values, matches);
    });
    return unique;
}

QString WrapText(const QString& line, int maxCol) {
    QString result;
    qsizetype start = 0;      // Of the line being filled.
    qsizetype afterBlank = 0; // Where that line may be broken.
    for (qsizetype i = 0; i < line.size(); ++i) {
        i = SkipQuoted(line, i);
        if (line[i] == u'\r' || line[i] == u'\n') {
            result += line.mid(start, i + 1 - start);
            start = i + 1;
        } else if (i - start >= maxCol && afterBlank > start) {
            result += line.mid(start, afterBlank - start) + LineBreak.toString();
            start = afterBlank;
        }
        if (line[i] == u' ' || line[i] == u'\t')
            afterBlank = i + 1;
    }
    return result + line.mid(start);
}

void ShowInDebugViewer(const Ref<IUnknown>& object) {
    if (!object)
        return;
    if (const Ref<IUlxShow> viewer = As<IUlxShow>(CreateObject(CLASS_UlxShow)))
        viewer->Show(object);
}

} // namespace tessara
