#include "viewer/regpick/RegPickDlg.h"

#include "viewer/regpick/RegDlg.h"

namespace tessara::viewer {

void TaxRegPickDlg::SetRegistryKey(const Ref<IRegistryKey>& key) {
    SharedRegDlg().SetRegistryKey(key);
}

QString TaxRegPickDlg::Caption() {
    return SharedRegDlg().windowTitle();
}

void TaxRegPickDlg::SetCaption(const QString& caption) {
    SharedRegDlg().setWindowTitle(caption);
}

QString TaxRegPickDlg::Path() {
    return SharedRegDlg().Path();
}

void TaxRegPickDlg::SetPath(const QString& path) {
    SharedRegDlg().SetPath(path);
}

QString TaxRegPickDlg::FileName() {
    return SharedRegDlg().FileName();
}

void TaxRegPickDlg::SetFileName(const QString& name) {
    SharedRegDlg().SetFileName(name);
}

int TaxRegPickDlg::FilterMask(int index) {
    const TPickFilter* filter = SharedRegDlg().FilterAt(index);
    return filter ? filter->mask : 0;
}

void TaxRegPickDlg::SetFilterMask(int index, int mask) {
    if (TPickFilter* filter = SharedRegDlg().FilterAt(index)) {
        filter->mask = mask;
        SharedRegDlg().FilterChanged(index);
    }
}

QString TaxRegPickDlg::FilterName(int index) {
    const TPickFilter* filter = SharedRegDlg().FilterAt(index);
    return filter ? filter->name : QString();
}

void TaxRegPickDlg::SetFilterName(int index, const QString& name) {
    if (TPickFilter* filter = SharedRegDlg().FilterAt(index)) {
        filter->name = name;
        SharedRegDlg().FilterChanged(index);
    }
}

QString TaxRegPickDlg::FilterExt(int index) {
    const TPickFilter* filter = SharedRegDlg().FilterAt(index);
    return filter ? filter->ext : QString();
}

void TaxRegPickDlg::SetFilterExt(int index, const QString& ext) {
    if (TPickFilter* filter = SharedRegDlg().FilterAt(index)) {
        filter->ext = ext;
        SharedRegDlg().FilterChanged(index);
    }
}

int TaxRegPickDlg::FilterIndex() {
    return SharedRegDlg().FilterIndex();
}

void TaxRegPickDlg::SetFilterIndex(int index) {
    SharedRegDlg().SetFilterIndex(index);
}

bool TaxRegPickDlg::FilterEnabled() {
    return SharedRegDlg().FilterEnabled();
}

void TaxRegPickDlg::SetFilterEnabled(bool enabled) {
    SharedRegDlg().SetFilterEnabled(enabled);
}

int TaxRegPickDlg::Options() {
    return SharedRegDlg().Options();
}

void TaxRegPickDlg::SetOptions(int options) {
    SharedRegDlg().SetOptions(options);
}

bool TaxRegPickDlg::Execute() {
    return SharedRegDlg().Execute();
}

int TaxRegPickDlg::FilterCount() {
    return static_cast<int>(SharedRegDlg().Filters().size());
}

void TaxRegPickDlg::ClearFilters() {
    SharedRegDlg().ClearFilters();
}

int TaxRegPickDlg::AddFilter(int mask, const QString& ext, const QString& name) {
    return SharedRegDlg().AddFilter({name, mask, ext});
}

} // namespace tessara::viewer
