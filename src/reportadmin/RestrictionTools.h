#pragma once

#include "platform/core/Text.h"

#include <QPointer>

namespace tessara {
class TCoolGrid;
class TStaticSet;
} // namespace tessara

namespace tessara::reportadmin {

class TaxReportAdm;
class TFrmParams;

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
    QString Limits();

    TaxReportAdm& m_section;
    QPointer<TFrmParams> m_params;
};

} // namespace tessara::reportadmin
