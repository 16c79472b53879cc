#pragma once

#include "platform/api/ReportValues.h"

#include <QDialog>

#include <memory>

namespace tessara {
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::viewer {

class TFShowStaticSet;
class TfShowDispatch;
class TfrmShowTableInfo;
class TfShowZorSheet;
class TfShowZorStratum;
class TfShowTempParamsX;
class TfShowZorTemplates;

/// The collection viewer: the names and values of a named-value collection as a tree, nested
/// collections in place, objects behind a button, plain values editable and written back.
class TfShowVafiables : public QDialog {
public:
    explicit TfShowVafiables(QWidget* parent = nullptr);
    ~TfShowVafiables() override;

    /// Fills the tree and shows it modally; nothing for null.
    void ShowCollection(const Ref<IVariables>& collection);
    /// The filling alone.
    void Fill(const Ref<IVariables>& collection);
    TObjectInspector& Inspector() const { return *oiPropCollection; }
    /// Where the row's entry stands: its names from the shown collection down.
    QStringList PathOf(const TProperty& row) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillLevel(const Ref<IVariables>& collection, int level, const QStringList& prefix);
    void AddPlain(const QString& name, const Variant& value, int level, const QStringList& path);
    void AddObject(const QString& name, const Ref<IUnknown>& object, int level,
                   const QStringList& path);
    bool ShownAbove(const Ref<IVariables>& collection, int level) const;
    void OpenObject(const QStringList& path);

    TObjectInspector* oiPropCollection;
    Ref<IVariables> m_collection;
    /// The collection that each row stands for; null for rows of other kinds.
    QHash<const TProperty*, Ref<IVariables>> m_nested;
    QHash<const TProperty*, QStringList> m_paths;
    std::unique_ptr<TFShowStaticSet> m_table;
    std::unique_ptr<TfShowDispatch> m_object;
    std::unique_ptr<TfrmShowTableInfo> m_columns;
    std::unique_ptr<TfShowZorSheet> m_sheet;
    std::unique_ptr<TfShowZorStratum> m_stratum;
    std::unique_ptr<TfShowTempParamsX> m_params;
    std::unique_ptr<TfShowZorTemplates> m_templates;
};

/// Describes an object by the first interface it has of those that the viewers know, the later
/// ones taking precedence; "[nil]" for null and empty when it has none.
QString DescribeObject(const Ref<IUnknown>& object);

} // namespace tessara::viewer
