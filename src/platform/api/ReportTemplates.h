#pragma once

#include "platform/api/ReportColumns.h"
#include "platform/api/ReportSheet.h"
#include "platform/core/Files.h"

namespace tessara {

inline constexpr Guid CLSID_Templates = "{6B1E0C07-52A7-4D38-9F41-7C0D5E2A9B10}";
inline constexpr Guid CLSID_ZorViewer = "{6B1E0C08-52A7-4D38-9F41-7C0D5E2A9B10}";

namespace PageContent {
enum : int { None, Spreadsheet, ExcelView, Cells };
}

/// The parameters that a page prints, such as the <placeholders> of its title, each with the bits
/// that tell where it stands.
class ITempParamsX : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D0B-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual int Count() const = 0;
    virtual QString Name(int index) const = 0;
    virtual int Flags(int index) const = 0;
    /// Ignores case; -1 when absent.
    virtual int IndexOf(const QString& name) const = 0;
    /// A name that the list already holds keeps its first flags.
    virtual void Add(const QString& name, int flags) = 0;
    virtual void Clear() = 0;
};

/// The four named-value collections that every page and every template has of its own, each always
/// the same object. The fourth is Properties(): "Project", "FileName", "Info", the resources, the
/// version and the audit.
class IZorCollections : public Extends<IZorProperties> {
public:
    static constexpr Guid Iid = "{6B1E0D0C-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    /// The options: "PageName", "TitleHeight", "PageSetup", "Buttons" and their like.
    virtual Ref<IVariables> Settings() const = 0;
    /// The restriction parameters ("Vars" of a dynamic settings file).
    virtual Ref<IVariables> Parameters() const = 0;
    /// The event handlers ("ProjVars" of a dynamic settings file).
    virtual Ref<IVariables> Events() const = 0;
};

class IZorTemplates;

/// One page of a template. Its parts stay the same objects for as long as it lives.
class IZorTemplate : public Extends<IZorCollections> {
public:
    static constexpr Guid Iid = "{6B1E0D0D-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    /// Null once the page has left its collection, or outlived it.
    virtual Ref<IZorTemplates> Collection() const = 0;
    /// The position in the collection, or -1. Setting it moves the page there.
    virtual int Order() const = 0;
    virtual void SetOrder(int value) = 0;

    virtual Ref<ITableInfoX> TableInfo() const = 0;
    virtual Ref<ITableListX> Queries() const = 0;
    virtual Ref<IZorSheet> Sheet() const = 0;
    virtual Ref<ITempParamsX> TempParams() const = 0;

    /// The internal identifier, by which heirs know the page whatever it is called.
    virtual QString Id() const = 0;
    /// The identifier that the user gives. Only a page that has one can be derived from, so
    /// an editor gives a page without one the collection's UnusedPageIdent.
    virtual QString Ident() const = 0;
    virtual void SetIdent(const QString& value) = 0;
    QString Name() const { return Settings()->Value(QStringLiteral("PageName")).ToString(); }

    /// The page that this one derives from; null for an independent page, and when the parent
    /// template no longer has that page.
    virtual Ref<IZorTemplate> BaseTemplate() const = 0;
    /// The Id of that page. Setting another one derives this page anew from that page of the
    /// collection's parent, keeping only Id and Ident.
    virtual QString ParentId() const = 0;
    virtual void SetParentId(const QString& value) = 0;

    /// Whether a column of a page derived from `base` is private to `base` or to one of its
    /// ancestors. Deriving keeps such a column in place, hidden and unused, because sheets pair
    /// with columns by position; unlike the other unused columns it is never to be offered for use
    /// in an heir.
    static bool IsPrivateInBase(const Ref<IColumnInfoX>& column, Ref<IZorTemplate> base) {
        QString name = column ? column->Reference() : QString();
        for (int depth = 0; base && !name.isEmpty() && depth < MaxAncestors; ++depth) {
            const Ref<IColumnInfoX> original = base->TableInfo()->Find(name);
            if (!original)
                return false;
            if (original->Visibility() == ColumnVisibility::Private)
                return true;
            name = original->Reference();
            base = base->BaseTemplate();
        }
        return false;
    }
    /// The same for a column of this page's table.
    bool IsPrivateToAncestor(const Ref<IColumnInfoX>& column) const {
        return IsPrivateInBase(column, BaseTemplate());
    }

    /// The embedded document and its PageContent. New content replaces the old.
    virtual int ContentKind() const = 0;
    virtual QByteArray Content() const = 0;
    virtual void SetContent(int kind, const QByteArray& bytes) = 0;
    bool HasContent() const { return !Content().isEmpty(); }
    void ClearContent() { SetContent(PageContent::None, {}); }

    /// Removes the five table properties that the editors write only while they are switched on.
    /// Everything else stays.
    virtual void Reset() = 0;
    /// Copies everything, the identifiers and the link to the base template included.
    virtual void Assign(const Ref<IZorTemplate>& source) = 0;

private:
    /// Far more generations than any template has; it only stops a chain that was linked in a
    /// circle in memory.
    static constexpr int MaxAncestors = 256;
};

/// A template: a list of pages, and the file that holds them (docs/template-format.md).
class IZorTemplates : public Extends<IZorCollections> {
public:
    static constexpr Guid Iid = "{6B1E0D0E-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual int Count() const = 0;
    virtual Ref<IZorTemplate> Item(int index) const = 0;
    virtual std::vector<Ref<IZorTemplate>> Items() const = 0;
    virtual Ref<IZorTemplate> Add() = 0;
    virtual Ref<IZorTemplate> Insert(int index) = 0;
    virtual void Delete(int index) = 0;
    virtual void Exchange(int first, int second) = 0;
    /// Makes it a new template: no pages, values, identifier or parent, and a new GUID.
    virtual void Clear() = 0;
    /// The first page with that Ident ignoring case, or with that Id; -1 when there is none.
    virtual int IndexOf(const QString& ident) const = 0;
    virtual int IndexOfId(const QString& id) const = 0;
    /// The smallest number, from the page count up, that no page has as its Ident.
    virtual QString UnusedPageIdent() const = 0;

    /// Goes before the identifiers of this template's pages in its heirs.
    virtual QString Ident() const = 0;
    virtual void SetIdent(const QString& value) = 0;
    /// The parts that the caller needs, as bits. It is only a hint: files are always read whole,
    /// so that saving loses nothing.
    virtual int Reading() const = 0;
    virtual void SetReading(int value) = 0;

    /// Loading, which includes the parents of a derived template, replaces the whole content or
    /// raises with the file's name and the place and changes nothing.
    virtual void LoadFromFile(const QString& path) = 0;
    virtual void SaveToFile(const QString& path, const SaveOptions& options = {}) const = 0;
    void Save(const QString& path) const { SaveToFile(path); }
    virtual void LoadFromXML(XmlElement element) = 0;
    virtual void SaveToXML(XmlElement element) const = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;

    /// Becomes a new heir of the template files listed one on each line: joins their pages into
    /// one parent and derives from it. Raises, changing nothing, when a page has no Ident or a
    /// repeated one.
    virtual void DeriveFromFiles(const QString& fileList) = 0;
    /// The joined parent templates; null for an independent template. Setting a parent replaces
    /// the content with pages derived from it; setting null cuts the pages loose.
    virtual Ref<IZorTemplates> Parent() const = 0;
    virtual void SetParent(const Ref<IZorTemplates>& value) = 0;
    /// Of a joined parent: the full names of its files, one on each line.
    virtual QString SourceText() const = 0;
    virtual void SetSourceText(const QString& value) = 0;
};

/// Looks into the first page of a template file.
class IZorViewer : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D0F-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    virtual void Load(const QString& path) = 0;
    /// Both are empty until a file with a page is loaded.
    virtual Ref<ITableInfoX> TableInfo() const = 0;
    virtual Ref<ITableListX> Queries() const = 0;
};

} // namespace tessara
