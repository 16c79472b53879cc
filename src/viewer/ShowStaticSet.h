#pragma once

#include "platform/core/Unknown.h"
#include "viewer/EditTable.h"

#include <memory>

namespace tessara {
class IAbstractDataSet;
class ICacheDataWrapper;
class ICacheManager;
class IDataDictionary;
class TDataSet;
class TField;
class TStaticSet;
} // namespace tessara

namespace tessara::viewer {

class TGroupHelper;

/// The table-data viewer: a read-only copy of a data set's records, which the user can filter,
/// group, sort, add up, save and export, so that the script's own data is never touched.
class TFShowStaticSet : public TfmEditTable {
public:
    explicit TFShowStaticSet(QWidget* parent = nullptr);
    ~TFShowStaticSet() override;

    /// Copies the records of a data set, or of an object that streams a packed table, and shows
    /// them modally; the script's data set stands where it stood before. Nothing for null.
    void ShowObject(const Ref<IUnknown>& object);
    /// Reads a packed table file and shows it modally.
    void ShowPackedFile(const QString& fileName);

    /// The fillings of the two above, without the showing.
    void LoadObject(const Ref<IUnknown>& object);
    void LoadPackedFile(const QString& fileName);

    TStaticSet& Data() const { return *m_data; }
    TGroupHelper& Grouping() const { return *m_grouping; }

protected:
    void UpdateState() override;
    void SaveDataToFile(TCoolGrid& grid, const QString& fileName, int filterIndex) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void NewData();
    void PrepareGrid();
    void CopyFieldLooks(const TDataSet& source, const Ref<IUnknown>& looks);
    void SetUpReferences();
    void OpenReferenced(const QString& table, const TField& field);
    void RefInfoClick();
    void ShowCacheData(const QString& cache, const QString& filter);
    void RunModal();
    void FilterClick(bool down);
    void ShowPropertiesClick();
    void ShowFieldNamesClick(bool down);
    void HideMaskClick(bool down);
    void CalcSumClick();
    void ExportToExcelClick();
    /// The data's own fields and the records that the user's filter lets through, grouped or not.
    std::unique_ptr<TStaticSet> DataToSave() const;

    QToolBar* tbTop;
    QAction* tbFilter;
    QAction* ShowStaticSetProperties;
    QAction* tbShowFieldNames;
    QAction* tbHideMask;
    QAction* tbCalcSum;
    QAction* tbRefInfo;
    QAction* tbExportToExcel;
    std::unique_ptr<TStaticSet> m_data;
    std::unique_ptr<TGroupHelper> m_grouping;
    Ref<IUnknown> m_dataObject;
    Ref<ICacheDataWrapper> m_wrapper;
    Ref<ICacheManager> m_cacheManager;
    Ref<IDataDictionary> m_dictionary;
    QString m_table;
    QStringList m_keyFields;
    /// "T=F1,F2" for each table whose fields refer to the shown one.
    QStringList m_referencing;
    QList<std::pair<QString, QString>> m_savedFormats;
    QList<std::pair<QString, QString>> m_savedMasks;
    QString m_userFilter;
};

} // namespace tessara::viewer
