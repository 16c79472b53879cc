#include "debugger/formatter/FormatLanguage.h"

namespace tessara::debugger {
namespace {

/// In the order of TElementKind.
constexpr QStringView FixedItems[] = {u"BOF",           u"SPACE",   u"LINEFEED",   u"COMMENT",
                                      u"COMMENTINLINE", u"DEFAULT", u"IDENTIFIER", u"NUMBER",
                                      u"STRING",        u"USER",    u"EOF"};

qsizetype SplitRank(const QString& sign) {
    return sign.size() == 2 ? 0 : sign.size();
}

} // namespace

TFormatLanguage::TFormatLanguage() {
    for (const QStringView name : FixedItems)
        m_items.push_back({name.toString()});
}

int TFormatLanguage::IndexOfItem(QStringView name) const {
    const auto found = std::ranges::find_if(
        m_items, [&](const TFormatItem& item) { return SameText(item.Name, name); });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

TFormatItem& TFormatLanguage::ItemByName(QStringView name) {
    const int index = IndexOfItem(name);
    return m_items[index >= 0 ? index : static_cast<int>(TElementKind::Default)];
}

const TFormatOptions& TFormatLanguage::OptionsOf(const TTextElement& element) const {
    return m_items[element.Item].Options;
}

void TFormatLanguage::SetItem(const QString& name, const TFormatOptions& options,
                              const QString& keywords) {
    if (IndexOfItem(name) < 0)
        m_items.push_back({name});
    const int index = IndexOfItem(name);
    m_items[index].Options = options;
    for (const QString& keyword : keywords.split(u' ', Qt::SkipEmptyParts)) {
        m_keywords[KeyOf(keyword)] = index;
        if (!IdentifierStarts.contains(keyword.front()))
            m_signs.append(keyword);
    }
    std::ranges::stable_sort(m_signs, {}, SplitRank);
}

int TFormatLanguage::ItemOfKeyword(const QString& text) const {
    return m_keywords.value(KeyOf(text), -1);
}

QString TFormatLanguage::KeyOf(const QString& keyword) const {
    return CaseSensitivity == Qt::CaseSensitive ? keyword : FoldCase(keyword);
}

} // namespace tessara::debugger
