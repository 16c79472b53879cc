#pragma once

#include "platform/api/UlxShow.h"
#include "platform/com/ComObject.h"

#include <vector>

namespace tessara::viewer {

/// A row of the viewer's table: objects that have the interface open in the launcher's window.
/// The launcher asks the object for the interface once more, and refuses with `refusal` when it
/// no longer answers.
struct TShowLauncher {
    /// The rows are tried in this order; numbers leave room for the kinds still to come.
    int order;
    Guid iid;
    void (*show)(const Ref<IUnknown>& object);
};

/// In the order in which an object is asked for their interfaces.
const std::vector<TShowLauncher>& ShowLaunchers();
/// Opens the window of the first row whose interface the object has; nothing for null or for an
/// object that has none of them. Returns when the window is closed.
void ShowObjectInViewer(const Ref<IUnknown>& object);

// The fill-and-show routine of each window: a new window without owner, filled from the
// object, shown modally and destroyed afterwards.

/// A data set, a cache's data wrapper or a cache's data object, as the object stands.
void ShowTableData(const Ref<IUnknown>& object);
void ShowCollectionObject(const Ref<IUnknown>& object);
void ShowDispatchObject(const Ref<IUnknown>& object);

/// Shows a packed table file: 0 once shown, 1 when there is no such file (nothing is said), and
/// E_FAIL with the error shown in a message box when it cannot be read.
int ShowDstFile(const QString& fileName);
/// As ShowDstFile; an empty command line asks for the file, and E_FAIL when that is cancelled.
int RunShowDst(const QString& commandLine);

/// The viewer of the objects that scripts work with.
class TUlxShow : public Implements<TComObject, IUlxShow> {
public:
    void Show(const Ref<IUnknown>& object) override;
    bool IsEqual(const Ref<IUnknown>& first, const Ref<IUnknown>& second) override;
    void ShowDifferences(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                         int sorted) override;
    bool IsEqualExcept(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                       const QString& fieldsNotCompared) override;
    void ShowDifferencesExcept(const Ref<IUnknown>& first, const Ref<IUnknown>& second, int sorted,
                               const QString& fieldsNotCompared) override;
};

/// Makes ShowDst the user's handler of .dst files; failures are ignored.
void RegisterDstType();

} // namespace tessara::viewer
