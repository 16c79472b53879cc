#pragma once

#include <QHashFunctions>
#include <QString>

#include <compare>
#include <optional>
#include <string_view>

namespace tessara {

/// A class or interface identifier.
class Guid {
public:
    constexpr Guid() = default;
    /// From "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; a malformed text does not compile.
    consteval Guid(const char* text) : Guid(Parse(text).value()) {}

    static Guid New();
    /// Reads the form above, with or without the braces.
    static std::optional<Guid> FromString(QStringView text);
    /// Upper case, in braces.
    QString ToString() const;
    constexpr bool IsNull() const { return m_high == 0 && m_low == 0; }

    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
    friend size_t qHash(const Guid& id, size_t seed = 0) {
        return qHashMulti(seed, id.m_high, id.m_low);
    }

private:
    static constexpr std::optional<Guid> Parse(std::string_view text) {
        constexpr std::string_view shape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
        constexpr std::string_view digits = "0123456789abcdef0123456789ABCDEF";
        if (text.starts_with('{') && text.ends_with('}'))
            text = text.substr(1, text.size() - 2);
        if (text.size() != shape.size())
            return std::nullopt;
        Guid id;
        for (size_t i = 0; i < shape.size(); ++i) {
            if (shape[i] == '-' && text[i] == '-')
                continue;
            const size_t digit = digits.find(text[i]);
            if (shape[i] == '-' || digit == digits.npos)
                return std::nullopt;
            id.m_high = id.m_high << 4 | id.m_low >> 60;
            id.m_low = id.m_low << 4 | digit % 16;
        }
        return id;
    }

    quint64 m_high = 0;
    quint64 m_low = 0;
};

} // namespace tessara
