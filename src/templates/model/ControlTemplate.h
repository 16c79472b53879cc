#pragma once

#include "templates/model/StaticTemplate.h"

namespace tessara::templates {

/// How the checked set of a control template is grouped.
namespace ControlGrouping {
enum : int {
    NoStandardUngrouped = -1,
    None = 0,
    Group = 1,
    CarrySums = 2,
    NoStandardGrouped = 3,
};
}

/// Which records the pre-control form shows.
namespace PreControlRows {
enum : int { All, Entered, Wrong };
}

/// A page of a control template: which records of a data set are checked, how the source set is
/// filtered before and after grouping, and what the pre-control form shows.
class TControlTemplate : public TStaticTemplate {
public:
    explicit TControlTemplate(Ref<IZorTemplate> page);

    void Load() override;
    void Store() override;

    /// The width of the stub grid's indicator column.
    int IndicatorSize = 0;
    /// Extended control when true.
    bool ControlLevel = false;
    bool CheckID = false;
    /// The table property "Filter", which is not the table's own filter text.
    QString ControlFilter;
    QString DeleteFilter;
    QString CaptionFilter;
    bool DisableNewRecords = false;
    int GroupControlDataSet = ControlGrouping::None;
    int ShowRows = PreControlRows::All;
    QString ControlFilterScript;
    /// The caption fields. They live with the mirror and are not part of the file.
    const Ref<ITableInfoX> CaptionColumns;
};

} // namespace tessara::templates
