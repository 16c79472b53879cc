#include "viewer/UlxShow.h"

#include "framework/adapters/AdapterInterfaces.h"
#include "framework/adapters/FieldAdapter.h"
#include "platform/api/DataCache.h"
#include "platform/api/ReportValues.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FileTypes.h"
#include "viewer/Compare.h"
#include "viewer/ShowDataLimits.h"
#include "viewer/ShowDispatch.h"
#include "viewer/ShowMatrix.h"
#include "viewer/ShowReportObjects.h"
#include "viewer/ShowStaticSet.h"
#include "viewer/ShowTemplates.h"
#include "viewer/ShowVariables.h"
#include "viewer/model/SSCompare.h"

namespace tessara::viewer {
namespace {

template <class I>
Ref<I> AskAgain(const Ref<IUnknown>& object, const QString& refusal) {
    const Ref<I> asked = As<I>(object);
    if (!asked)
        throw Exception(refusal);
    return asked;
}

} // namespace

const std::vector<TShowLauncher>& ShowLaunchers() {
    static const std::vector<TShowLauncher> launchers{
        {1, IAbstractDataSet::Iid, &ShowTableData},
        {2, ICacheDataWrapper::Iid, &ShowTableData},
        {3, ICacheData::Iid, &ShowTableData},
        {4, IVariables::Iid, &ShowCollectionObject},
        {5, ITableInfoX::Iid, &ShowTableInfoObject},
        {6, IDataLimit::Iid, &ShowDataLimitsObject},
        {7, IZorSheet::Iid, &ShowSheetObject},
        {8, IZorStratum::Iid, &ShowStratumObject},
        {9, IZorIndex::Iid, &ShowIndexObject},
        {10, ITempParamsX::Iid, &ShowParamsObject},
        {11, IZorTemplate::Iid, &ShowTemplateObject},
        {12, IZorTemplates::Iid, &ShowTemplatesObject},
        {13, IMatrix::Iid, &ShowMatrixObject},
        {14, IStream::Iid, &ShowStreamObject},
        {15, IDispatch::Iid, &ShowDispatchObject},
    };
    return launchers;
}

void ShowObjectInViewer(const Ref<IUnknown>& object) {
    if (!object)
        return;
    for (const TShowLauncher& launcher : ShowLaunchers()) {
        if (object->QueryInterface(launcher.iid)) {
            launcher.show(object);
            return;
        }
    }
}

void ShowTableData(const Ref<IUnknown>& object) {
    TFShowStaticSet window;
    window.ShowObject(object);
}

void ShowCollectionObject(const Ref<IUnknown>& object) {
    const Ref<IVariables> collection =
        AskAgain<IVariables>(object, u"Не могу получить коллекцию параметров IVariables"_s);
    TfShowVafiables window;
    window.ShowCollection(collection);
}

void ShowDispatchObject(const Ref<IUnknown>& object) {
    const Ref<IDispatch> dispatch = AskAgain<IDispatch>(object, u"Не могу получить IDispatch"_s);
    TfShowDispatch window;
    window.ShowDispatch(dispatch);
}

int ShowDstFile(const QString& fileName) {
    try {
        TFShowStaticSet window;
        if (!FileExists(fileName))
            return 1;
        window.ShowPackedFile(fileName);
        return 0;
    } catch (const std::exception& error) {
        // The file is named, whatever part of it failed.
        const QString text = ErrorText(error);
        ShowMessageBox(text.contains(fileName)
                           ? text
                           : u"Не удалось показать файл \"%1\":\n%2"_s.arg(fileName, text));
        return static_cast<int>(HResult::Fail);
    }
}

int RunShowDst(const QString& commandLine) {
    QString fileName = commandLine;
    if (fileName.isEmpty()) {
        // The program ends with its window: the folder of the file is kept for the next start.
        TFileDialog dialog{.stateKey = u"Software\\tovena\\Tessara\\ShowDst\\OpenDialog"_s};
        fileName = dialog.Open();
        if (fileName.isEmpty())
            return static_cast<int>(HResult::Fail);
    }
    return ShowDstFile(fileName);
}

void TUlxShow::Show(const Ref<IUnknown>& object) {
    ShowObjectInViewer(object);
}

bool TUlxShow::IsEqual(const Ref<IUnknown>& first, const Ref<IUnknown>& second) {
    return IsEqualExcept(first, second, {});
}

void TUlxShow::ShowDifferences(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                               int sorted) {
    ShowDifferencesExcept(first, second, sorted, {});
}

bool TUlxShow::IsEqualExcept(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                             const QString& fieldsNotCompared) {
    if (first.Get() == second.Get())
        return true;
    return DataSetsEqual(ReadTableData, first.Get(), second.Get(), fieldsNotCompared);
}

void TUlxShow::ShowDifferencesExcept(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                                     int sorted, const QString& fieldsNotCompared) {
    if (sorted != 0)
        ShowSortedDifferences(first, second, fieldsNotCompared);
    else
        ShowRowDifferences(first, second, fieldsNotCompared);
}

void RegisterDstType() {
    try {
        RegisterFileTypes({.name = u"ShowDst"_s,
                           .title = u"Данные таблицы"_s,
                           .icon = u"x-office-spreadsheet"_s,
                           .fileTypes = {{u".dst"_s, u"Tovena VDX binary table"_s}},
                           .path = SuiteProgram(u"ShowDst"_s)});
    } catch (const std::exception&) {
        // The association is a convenience: the library loads without it.
    }
}

} // namespace tessara::viewer
