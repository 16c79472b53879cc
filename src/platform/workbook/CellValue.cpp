#include "platform/workbook/CellValue.h"

#include "platform/core/Convert.h"
#include "platform/core/Text.h"

namespace tessara::workbook {

namespace {

QString TextOf(std::monostate) {
    return {};
}

QString TextOf(double number) {
    return FloatToStr(number);
}

QString TextOf(const QString& text) {
    return text;
}

QString TextOf(bool flag) {
    return flag ? u"ИСТИНА"_s : u"ЛОЖЬ"_s;
}

QString TextOf(CellError error) {
    for (const auto& [code, text] : CellErrors) {
        if (code == error)
            return text.toString();
    }
    return {};
}

} // namespace

QString ValueText(const TCellValue& value) {
    return std::visit([](const auto& held) { return TextOf(held); }, value);
}

} // namespace tessara::workbook
