#pragma once

#include "platform/api/HostServices.h"

#include <functional>

#include <QPointer>

namespace tessara {
class TCoolGrid;
class TStaticSet;
} // namespace tessara

namespace tessara::reportadmin {

class TaxReportAdm;
class TFrmParams;
class TTemplateReader;

/// The restriction parameters of the reports and the maker's searches over the algorithms and
/// sections of their templates. Every operation reads each template once, through one
/// `TTemplateReader`.
class TRestrictionTools {
public:
    /// Wires the `Params` cells of both grids and the maker's three algorithm buttons.
    explicit TRestrictionTools(TaxReportAdm& section);

    /// The parameters dialog, made from the host's parameter collection on first need and kept;
    /// null when the host gives none, and then the next call asks again.
    TFrmParams* ParamsDialog();
    /// The restriction parameters that the templates of a `Template` value allow.
    QStringList AllowedRestrictions(const QString& templateValue);
    /// Edits the current record's `Params` in the parameters dialog.
    void EditParams(TStaticSet& set);

    /// "Список алгоритмов" of the selected base reports.
    void ShowAlgorithms();
    /// Lists the templates of the base reports whose algorithms, or sections, hold a name that
    /// the user gives.
    void FindTemplates(bool sections);
    /// Lists the base reports whose parameters their template does not allow.
    void ShowInvalidRestrictions();

private:
    void WireParamsCell(TCoolGrid& grid, TStaticSet& set);
    /// Visits the template of every base report that names one, each read once, while the host's
    /// progress display shows `caption` and the report grid stands still.
    void WalkTemplates(
        const Ref<IDispProgress>& progress, const QString& caption,
        const std::function<void(TTemplateReader& reader, const QString& reference)>& visit);
    QString Limits();

    TaxReportAdm& m_section;
    QPointer<TFrmParams> m_params;
};

} // namespace tessara::reportadmin
