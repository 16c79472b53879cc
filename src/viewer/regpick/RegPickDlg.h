#pragma once

#include "platform/api/RegPickDlg.h"
#include "platform/com/ComObject.h"

namespace tessara::viewer {

/// The dialog object: every member works on the library's one form, made on first use.
class TaxRegPickDlg : public Implements<TComObject, IRegPickDlg> {
public:
    void SetRegistryKey(const Ref<IRegistryKey>& key) override;
    QString Caption() override;
    void SetCaption(const QString& caption) override;
    QString Path() override;
    void SetPath(const QString& path) override;
    QString FileName() override;
    void SetFileName(const QString& name) override;
    int FilterMask(int index) override;
    void SetFilterMask(int index, int mask) override;
    QString FilterName(int index) override;
    void SetFilterName(int index, const QString& name) override;
    QString FilterExt(int index) override;
    void SetFilterExt(int index, const QString& ext) override;
    int FilterIndex() override;
    void SetFilterIndex(int index) override;
    bool FilterEnabled() override;
    void SetFilterEnabled(bool enabled) override;
    int Options() override;
    void SetOptions(int options) override;
    bool Execute() override;
    int FilterCount() override;
    void ClearFilters() override;
    int AddFilter(int mask, const QString& ext, const QString& name) override;
};

} // namespace tessara::viewer
