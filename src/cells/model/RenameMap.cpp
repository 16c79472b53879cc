#include "cells/model/RenameMap.h"

#include "cells/model/Root.h"
#include "platform/core/Text.h"

namespace tessara::cells {

void TRenameMap::AddRename(const QString& oldName, const QString& newName) {
    if (!oldName.isEmpty() && !newName.isEmpty())
        m_newNames.insert(FoldCase(oldName), newName);
}

void TRenameMap::ApplyRenames(TCell& cell) const {
    static const QRegularExpression inFormula(
        uR"([^%1\s!\[\]'"]+)"_s.arg(QRegularExpression::escape(NameSeparators)));
    static const QRegularExpression inFormat(u"(?<=<)[^<>]+(?=>)"_s);
    TCellData& data = cell.Data();
    data.Formula = Renamed(data.Formula, inFormula);
    if (data.RichRuns.empty())
        data.Format = Renamed(data.Format, inFormat);
}

QString TRenameMap::Renamed(const QString& text, const QRegularExpression& name) const {
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : name.globalMatch(text)) {
        result += text.sliced(copied, match.capturedStart() - copied);
        result += m_newNames.value(FoldCase(match.captured()), match.captured());
        copied = match.capturedEnd();
    }
    return result + text.sliced(copied);
}

} // namespace tessara::cells
