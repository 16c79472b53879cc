#pragma once

#include <QFlags>

namespace tessara::cells {

enum TPrintOption : quint8 {
    poHeader = 1,
    poFooter = 2,
    poFirstPageHeader = 4,
    poLastPageFooter = 8,
};
Q_DECLARE_FLAGS(TPrintOptions, TPrintOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPrintOptions)

enum TPrinterOrientation : quint8 { poPortrait, poLandscape };

struct TPageParameters {
    int LeftBorder = 0; ///< the margins are in millimetres
    int RightBorder = 0;
    int TopBorder = 0;
    int BottomBorder = 0;
    TPrintOptions PrintOptions;
    TPrinterOrientation Orientation = poPortrait;

    bool operator==(const TPageParameters&) const = default;
};

} // namespace tessara::cells
