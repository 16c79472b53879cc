#pragma once

#include "platform/api/ReportTemplates.h"
#include "platform/core/uUnderObjects.h"

#include <QStringList>

/// The editors' working copy of a template: pages mirrored field by field, and the list of them.
namespace tessara::templates {

/// How much of a page a program knows. A lower level writes what it does not know as cleared.
enum class TModelLevel {
    Basic = 1,      ///< option bits 0-17, 20 and 21
    Belts = 2,      ///< and "BeltMaxRowOnPage"
    Spreadsheet = 3 ///< and the option bit NoKeyColumnSpan
};

/// The bits of a page's options word.
namespace OptionBit {
enum : int {
    HideResults = 0,
    DropEmptyRow = 1,
    HideData = 2,
    MultiRowReport = 3,
    DropZeroRow = 4,
    OneCrossCaption = 5,
    EmptyBelt = 6,
    DeleteResults = 7,
    StdCaption = 8,
    CalcTotalLevel = 9,
    CrossOneSum = 10,
    CrossZeroValues = 11,
    BeltSheet = 12,
    CrossResultLeft = 13,
    StdRound = 14,
    DropZero = 15,
    DisplayNulls = 16,
    RoundSumBeforeScripts = 17,
    IgnoreDupMerged = 20,
    IgnoreDupMain = 21,
    NoKeyColumnSpan = 22,
};
}

/// The choices of "Выводить итоги", in the order of TotalsOutputNames.
namespace TotalsOutput {
enum : int { Show, Hide, Delete };
}
/// "Выводить", "Скрывать", "Удалять".
const QStringList& TotalsOutputNames();

/// One page of a template. Load fills the fields from the page object and Store writes them
/// back; in between nothing reaches the page object except through the Set... members.
class TCustomTemplate : public TSafeObject {
public:
    /// Does not load.
    TCustomTemplate(Ref<IZorTemplate> page, TModelLevel level);

    /// Stores this page, makes `dest`'s page object a copy of it and loads `dest`.
    virtual void AssignTo(TCustomTemplate& dest);
    virtual void Load();
    virtual void Store();
    /// Resets the page object, which drops the table properties that Store writes only when they
    /// are set. The fields stay; load afterwards to see the result.
    virtual void Reset();

    const Ref<IZorTemplate>& Page() const { return m_page; }
    Ref<ITableInfoX> Table() const { return m_page->TableInfo(); }
    TModelLevel Level() const { return m_level; }

    /// These write through to the table at once.
    void SetFilter(const QString& text);
    void SetPreFilter(const QString& text);
    void SetScript(const QString& text);
    void SetResultScript(const QString& text);
    void SetTableRowCount(int count);
    /// Also the table's own multi-row switch.
    void SetMultiRow(bool value);
    /// Also bit 0 of the table's options word, read and written back.
    void SetHideResults(bool value);
    /// A TotalsOutput value: deleted totals are also hidden ones.
    int TotalsOutputChoice() const;
    void SetTotalsOutputChoice(int choice);

    QString Project;
    QString Script;
    QString ResultScript;
    QString SortBeforeGroup;
    QString Filter;
    QString PreFilter;
    int TableRowCount = 0;
    QString FileName;
    QString Info;
    int TitleHeight = 0;
    int MinWidth = 0;
    QString PageName;
    int CrossCaptionsOffset = 0;
    bool MergeCellsInCrossCaption = false;
    QString IgnoreAllDupColumnsExceptColumn;
    bool OrderEqualForNullAndZero = false;
    int BeltMaxRowOnPage = 0;

    bool HideResults = false;
    bool DropEmptyRow = false;
    bool HideData = false;
    bool MultiRowReport = false;
    bool DropZeroRow = false;
    bool OneCrossCaption = false;
    bool EmptyBelt = false;
    bool DeleteResults = false;
    bool StdCaption = false;
    bool CalcTotalLevel = false;
    bool CrossOneSum = false;
    bool CrossZeroValues = false;
    bool BeltSheet = false;
    bool CrossResultLeft = false;
    bool StdRound = false;
    bool DropZero = false;
    bool DisplayNulls = false;
    bool RoundSumBeforeScripts = false;
    bool IgnoreDupMerged = false;
    bool IgnoreDupMain = false;
    bool NoKeyColumnSpan = false;

    /// The options word that the flags make; bits no field holds are clear.
    int OptionsWord() const;
    void SetOptionsWord(int word);

protected:
    Variant TableProperty(const QString& name) const;
    void SetTableProperty(const QString& name, const Variant& value);
    Variant Setting(const QString& name) const;
    void SetSetting(const QString& name, const Variant& value);
    Variant Variable(const QString& name) const;
    void SetVariable(const QString& name, const Variant& value);

private:
    bool KnowsBit(int bit) const;

    const Ref<IZorTemplate> m_page;
    const TModelLevel m_level;
};

} // namespace tessara::templates
