#pragma once

#include "platform/api/HostServices.h"
#include "platform/api/ReportColumns.h"
#include "platform/api/ScriptHost.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"
#include "platform/core/Variant.h"
#include "platform/core/Xml.h"

#include <QStringList>

/// Small routines of the report administrator: an ini-like list, number parsing, the file lister
/// and script runs.
namespace tessara::reportadmin {

/// Lines of an ini-like text: "[name]" heads a section, whose lines run to the next header.
class TIniStrings : public TSafeStringList {
public:
    using TSafeStringList::TSafeStringList;

    /// The first header "[name]", ignoring case and blanks around it; -1 when there is none.
    int SectionIndex(const QString& name) const;
    /// The section's lines in order, as they stand; empty for a missing section.
    QStringList SectionLines(const QString& name) const;
};

/// The whole text as an integer: decimal with a sign, or hexadecimal after "$".
bool TryParseInt(const QString& text, int& value);
constexpr int CompareInt(int a, int b) {
    return a < b ? -1 : a > b ? 1 : 0;
}
/// Appends the items of a comma text; answers their number.
int AddCommaText(TSafeStringList* list, const QString& commaText);
/// The host's progress display for the length of one operation, when the host has one.
class TProgressDisplay {
public:
    TProgressDisplay(IPathManager& paths, const QString& caption)
        : TProgressDisplay(As<IDispProgress>(paths.GetObject(PathObject::Progress)), caption) {}
    /// Nothing shows without `progress`.
    TProgressDisplay(Ref<IDispProgress> progress, const QString& caption)
        : m_progress(std::move(progress)) {
        if (m_progress)
            m_progress->Start(caption);
    }
    TProgressDisplay(const TProgressDisplay&) = delete;
    TProgressDisplay& operator=(const TProgressDisplay&) = delete;
    ~TProgressDisplay() {
        try {
            if (m_progress)
                m_progress->End();
        } catch (const std::exception&) {
            // The operation's own outcome is what the user needs to see.
        }
    }
    /// Shows index × 100 div count.
    void Percent(qsizetype index, qsizetype count) const {
        if (m_progress && count > 0)
            m_progress->SetPercent(int(index * 100 / count));
    }

private:
    Ref<IDispProgress> m_progress;
};

/// The bounds of a dimension of a variant array: of the array itself, or of its first item.
int VarArrayLowBound(const Variant& array, int dimension);
int VarArrayHighBound(const Variant& array, int dimension);
/// The interface, or an error that names it; `name` stands in for the identifier.
template <class I>
Ref<I> SupportsOrRaise(const Ref<IUnknown>& object, const QString& name = {}) {
    const QString shown = name.isEmpty() ? I::Iid.ToString() : name;
    if (!object)
        throw Exception(u"Объект не задан. Объект не поддерживает интерфейс \"%1\""_s.arg(shown));
    Ref<I> found = As<I>(object);
    if (!found)
        throw Exception(u"Объект не поддерживает интерфейс \"%1\""_s.arg(shown));
    return found;
}

namespace ListFlag {
enum : int { Recursive = 1 };
}

/// Full paths of the files below `folder` that match the masks (";" between them, letter case
/// ignored), or of its folders with the masks "\\". A folder is entered once however many links
/// lead to it, so that a link back up ends there.
QStringList ListFiles(const QString& folder, const QString& masks, int flags);

/// Runs the script that the executor has chosen with the arguments, the object standing for the
/// script's own while it runs. Answers the run's result.
int RunScript(IUlxScriptExecutor& executor, const Ref<IUnknown>& object, const Variant& arguments,
              bool execute);
/// The base template that a dynamic-settings document names: "FileName" of its root element;
/// empty without a root.
QString GetTemplateFileName(const TXmlDocument& document);
/// The column set of a dynamic-settings document: its "TableInfo" laid over the base, or the base
/// itself when it has none.
Ref<ITableInfoX> MakeDynamicTableInfo(const TXmlDocument& document, const Ref<ITableInfoX>& base);

} // namespace tessara::reportadmin
