#include "platform/workbook/Workbook.h"

#include "platform/core/Errors.h"
#include "platform/workbook/FormulaParser.h"

namespace tessara::workbook {

TWorkbook::TWorkbook() {
    AddSheet();
}

TSheet& TWorkbook::Sheet(int number) {
    return const_cast<TSheet&>(std::as_const(*this).Sheet(number));
}

const TSheet& TWorkbook::Sheet(int number) const {
    if (number < 1 || number > SheetCount())
        throw EListError(number);
    return *m_sheets[number - 1];
}

const TSheet* TWorkbook::FindSheet(QStringView name) const {
    const auto found = std::ranges::find_if(
        m_sheets, [&](const auto& sheet) { return SameText(sheet->Name(), name); });
    return found == m_sheets.end() ? nullptr : found->get();
}

TSheet& TWorkbook::AddSheet(const QString& name) {
    const QString sheetName = name.isEmpty() ? FreeSheetName() : name;
    CheckSheetName(sheetName, nullptr);
    Invalidate();
    return *m_sheets.emplace_back(std::make_unique<TSheet>(*this, sheetName));
}

void TWorkbook::RenameSheet(int number, const QString& name) {
    TSheet& sheet = Sheet(number);
    CheckSheetName(name, &sheet);
    const QString oldName = std::exchange(sheet.m_name, name);
    RewriteReferences([&](TReference& reference) {
        if (SameText(reference.sheet, oldName))
            reference.sheet = name;
        return true;
    });
}

void TWorkbook::DeleteSheet(int number) {
    const TSheet& sheet = Sheet(number);
    if (SheetCount() == 1)
        throw Exception(u"В книге должен остаться хотя бы один лист"_s);
    RewriteReferences(
        [&](TReference& reference) { return !SameText(reference.sheet, sheet.Name()); });
    std::erase_if(m_names, [&](const TDefinedName& name) { return name.sheet == &sheet; });
    m_sheets.erase(m_sheets.begin() + number - 1);
}

const TDefinedName* TWorkbook::FindName(QStringView name) const {
    const auto found = std::ranges::find_if(
        m_names, [&](const TDefinedName& defined) { return SameText(defined.name, name); });
    return found == m_names.end() ? nullptr : &*found;
}

void TWorkbook::DefineName(const QString& name, const TSheet& sheet, const TCellRange& range) {
    CheckRange(range);
    if (!TFormulaParser::IsName(name) || &sheet.Book() != this)
        throw Exception(u"Недопустимое имя области: \"%1\""_s.arg(name), HResult::InvalidArgument);
    if (const TDefinedName* defined = FindName(name))
        m_names[defined - m_names.data()] = {name, &sheet, range};
    else
        m_names.push_back({name, &sheet, range});
    Invalidate();
}

void TWorkbook::DeleteName(QStringView name) {
    if (const TDefinedName* defined = FindName(name))
        m_names.erase(m_names.begin() + (defined - m_names.data()));
    Invalidate();
}

void TWorkbook::FollowShift(const TSheet& shifted, const TRangeShift& shift) {
    for (TDefinedName& name : std::exchange(m_names, {})) {
        if (const auto moved = name.sheet == &shifted ? shift.Apply(name.range) : name.range)
            m_names.push_back({std::move(name.name), name.sheet, *moved});
    }
    for (const auto& sheet : m_sheets) {
        sheet->RewriteReferences([&](TReference& reference) {
            const bool affected = reference.sheet.isEmpty()
                                      ? sheet.get() == &shifted
                                      : SameText(reference.sheet, shifted.Name());
            const auto moved = affected ? shift.Apply(reference.range) : reference.range;
            reference.range = moved.value_or(reference.range);
            return moved.has_value();
        });
    }
    Invalidate();
}

void TWorkbook::RewriteReferences(const TFormula::ReferenceEdit& edit) {
    for (const auto& sheet : m_sheets)
        sheet->RewriteReferences(edit);
    Invalidate();
}

void TWorkbook::CheckSheetName(const QString& name, const TSheet* owner) const {
    const auto isForbidden = [](QChar character) {
        return QStringView(u":\\/?*[]").contains(character);
    };
    if (name.isEmpty() || name.size() > MaxSheetNameLength ||
        std::ranges::any_of(name, isForbidden))
        throw Exception(u"Недопустимое имя листа: \"%1\""_s.arg(name), HResult::InvalidArgument);
    if (const TSheet* other = FindSheet(name); other && other != owner)
        throw Exception(u"Лист \"%1\" уже есть в книге"_s.arg(name), HResult::InvalidArgument);
}

QString TWorkbook::FreeSheetName() const {
    for (int number = 1;; ++number) {
        if (const QString name = u"Лист%1"_s.arg(number); !FindSheet(name))
            return name;
    }
}

} // namespace tessara::workbook
