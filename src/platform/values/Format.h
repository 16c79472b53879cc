#pragma once

#include <QString>

#include <array>
#include <concepts>
#include <span>
#include <variant>

namespace tessara {

/// One argument of Format: a whole number, a fractional one, a text or an address.
struct TFormatArg {
    TFormatArg(std::integral auto number) : value(static_cast<qint64>(number)) {}
    TFormatArg(double number) : value(number) {}
    TFormatArg(QString text) : value(std::move(text)) {}
    TFormatArg(QStringView text) : value(text.toString()) {}
    TFormatArg(const char16_t* text) : value(QString::fromUtf16(text)) {}
    TFormatArg(const void* address) : value(address) {}
    TFormatArg(const char*) = delete;

    std::variant<qint64, double, QString, const void*> value;
};

/// Format with the arguments in a list.
QString FormatList(QStringView pattern, std::span<const TFormatArg> args);

/// Fills in a pattern. A specifier is `%[index:][-][width][.precision]type`, and `%%` a percent
/// sign.
///
/// | type | writes                      | precision        |
/// |------|-----------------------------|------------------|
/// | s    | any argument as text        | most characters  |
/// | d    | a whole number              | fewest digits    |
/// | x    | a whole number, hexadecimal | fewest digits    |
/// | f    | a number, decimal comma     | decimals, else 2 |
/// | p    | an address, hexadecimal     |                  |
///
/// Raises ESyntaxError for an unknown specifier and for an argument that is missing or unsuitable.
template <typename... Args>
QString Format(QStringView pattern, const Args&... args) {
    const std::array<TFormatArg, sizeof...(Args)> list{TFormatArg(args)...};
    return FormatList(pattern, list);
}

} // namespace tessara
