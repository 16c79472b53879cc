#pragma once

#include "platform/core/Unknown.h"
#include "platform/data/StaticSet.h"

#include <functional>
#include <memory>
#include <vector>

namespace tessara::viewer {

/// Added to both copies: the row's number in the object's own order, from 0.
inline constexpr QStringView SourceNumberField = u"ReserverIdField";
/// Added to both copies: the row's difference mark.
inline constexpr QStringView MarkField = u"DifferenceField";

/// The difference mark of a row.
enum TDifferenceMark {
    dmEqual = 0,     ///< faces an equal row on the other side
    dmRightOnly = 1, ///< exists only on the right
    dmLeftOnly = 2,  ///< exists only on the left
    dmChanged = 3,   ///< faces rows on the other side that it does not equal
};

/// An object's data: the data set behind it, or a packed table read from it.
struct TTableData {
    const TDataSet* data = nullptr; ///< null when the object gives none
    std::unique_ptr<TDataSet> owned;
};
using TTableReader = std::function<TTableData(IUnknown* object)>;

/// Compares the data of two objects that deliver packed tables.
///
/// Both objects are copied into data sets of the comparer's own, which carry two more integer
/// fields: the source number and the difference mark. A field of the object's own under either
/// name (letter case ignored) is left out of the copy. Fields are compared when both sides have
/// them under the same name with the same type; the names not compared are comma text, matched
/// ignoring letter case. Numbers within 0.005 are equal; texts follow the Russian order, letter
/// case counting.
class TSSCompare {
public:
    explicit TSSCompare(TTableReader reader);
    ~TSSCompare();

    /// Equal when the fields match and the rows, taken in the objects' order, are equal.
    bool CompareEqual(IUnknown* first, IUnknown* second, const QString& notCompared);
    /// Pairs the rows by position.
    void MarkRowByRow(IUnknown* first, IUnknown* second, const QString& notCompared);
    /// Pairs the rows by content: the longest runs of equal rows face each other, and the rows
    /// between them are changed, or present on one side only.
    void MarkSorted(IUnknown* first, IUnknown* second, const QString& notCompared);

    /// The copies, in the objects' order, with the marks of the last marking.
    TStaticSet& LeftData() { return m_leftData; }
    TStaticSet& RightData() { return m_rightData; }
    /// Integer-like fields first, then floating-point ones, then the rest.
    const QStringList& ComparedFields() const { return m_compared; }

private:
    struct TSide;
    void Load(IUnknown* object, TStaticSet& copy);
    void LoadBoth(IUnknown* first, IUnknown* second, const QString& notCompared);
    bool MatchFields(const QString& notCompared);
    void WriteMarks(TStaticSet& copy, const std::vector<int>& marks);

    TTableReader m_reader;
    TStaticSet m_leftData;
    TStaticSet m_rightData;
    QStringList m_compared;
    QStringList m_leftOnly;
    QStringList m_rightOnly;
    std::unique_ptr<TSide> m_left;
    std::unique_ptr<TSide> m_right;
};

/// The equality test of the viewer object.
bool DataSetsEqual(const TTableReader& reader, IUnknown* first, IUnknown* second,
                   const QString& notCompared);

} // namespace tessara::viewer
