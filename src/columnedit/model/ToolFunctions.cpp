#include "columnedit/model/ToolFunctions.h"
#include "platform/core/Text.h"

namespace tessara::columnedit {
namespace {

bool IsLetter(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_')
        return true;
    // The letters of Windows-1251 from 0xC0 to 0xFF: А to я, without Ё and ё.
    return u >= 0x0410 && u <= 0x044F;
}

/// The bit of the n-th allowed split, or -1.
int NthAllowed(int allowed, int digits, int n) {
    for (int bit = 0; bit <= digits && bit < 32; ++bit)
        if (allowed & (1 << bit)) {
            if (n == 0)
                return bit;
            --n;
        }
    return -1;
}

} // namespace

QString DigitMaskText(int split, int digits) {
    const int x = std::clamp(std::min(split, digits), 0, std::max(digits, 0));
    return QString(x, u'X') + QString(std::max(digits - x, 0), u'D');
}

QString OffsetMaskText(int selected, int digits) {
    QString text;
    int next = 1;
    for (int bit = 0; bit <= digits && bit < 32; ++bit)
        if (selected & (1 << bit)) {
            for (; next <= bit; ++next)
                text += u'X';
            text += u'.';
            next = bit + 1;
        }
    for (; next <= digits; ++next)
        text += u'D';
    return text;
}

std::vector<TOffsetItem> FillOffsetList(int allowed, int digits) {
    std::vector<TOffsetItem> items;
    for (int bit = 0; bit <= digits && bit < 32; ++bit)
        if (allowed & (1 << bit))
            items.push_back({DigitMaskText(bit, digits), 1 << bit});
    return items;
}

bool IsOffsetItemChecked(int selected, int allowed, int digits, int n) {
    const int bit = NthAllowed(allowed, digits, n);
    return bit >= 0 && (selected & (1 << bit));
}

void SetOffsetItemChecked(int& selected, int allowed, int digits, bool select, int n) {
    const int bit = NthAllowed(allowed, digits, n);
    if (bit < 0)
        return;
    selected = select ? selected | (1 << bit) : selected & ~(1 << bit);
}

bool IsValidIdentifier(const QString& text) {
    if (text.trimmed().isEmpty() || !IsLetter(text[0]))
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return IsLetter(c) || (c >= u'0' && c <= u'9'); });
}

QString GetDefaultEventScript() {
    return u"включить \"\\Библиотеки\\Reports.lib\";\r\n"
           u"включить \"\\Библиотеки\\Documents.lib\";\r\n"
           u"включить \"\\Библиотеки\\LibRU.lib\";\r\n"
           u"\r\n"
           u"Событие(Параметры: IVariables);\r\n"
           u"переменные\r\n"
           u"  ПараметрыВывода: IVariables;\r\n"
           u"  ПараметрыАлгоритмов: IVariables;\r\n"
           u"  Данные: СтатическиеДанные;\r\n"
           u"начало\r\n"
           u"  ПараметрыВывода := Параметры.Значение(АлгПараметрыВывода);\r\n"
           u"  ПараметрыАлгоритмов := Параметры.Значение(АлгПараметры);\r\n"
           u"  Данные := Параметры.Значение(АлгДанные);\r\n"
           u"конец."_s;
}

QString ClsMaskText(int digits, int allowed) {
    if (digits <= 0)
        return u" "_s;
    QString text;
    for (int position = digits; position >= 1; --position) {
        text += u'0';
        const int fromRight = position - 1;
        if (fromRight >= 1 && fromRight < 32 && (allowed & (1 << fromRight)))
            text += u'.';
    }
    return text;
}

TClsMask ParseClsMask(const QString& typed) {
    const QString text = typed.trimmed();
    TClsMask mask;
    int bits = 0;
    int position = 0;
    for (qsizetype index = text.size() - 1; index >= 0; --index) {
        if (text[index] == u'.') {
            if (position < 32)
                bits |= 1 << position;
        } else {
            ++position;
        }
    }
    mask.digits = position;
    mask.allowed = 1 | bits;
    return mask;
}

QString GroupCodeMask(int digits, int divider, bool integer) {
    QString mask(std::max(digits, 0), u'D');
    qint64 place = 1;
    for (int fromRight = 0; fromRight < digits; ++fromRight) {
        const bool cut = integer ? place < divider : fromRight < divider;
        if (cut)
            mask[digits - 1 - fromRight] = u'X';
        place = std::min<qint64>(place * 10, qint64(1) << 40);
    }
    return mask;
}

QString DividerText(const QString& name, int divider, int skip) {
    if (divider < 2) {
        if (skip >= 2)
            return u"=%1/%2"_s.arg(name).arg(skip);
        return skip == 1 && divider == 1 ? u"=Округлить(%1)"_s.arg(name) : QString();
    }
    if (skip < 2)
        return u"=Округлить(%1/%2)"_s.arg(name).arg(divider);
    return u"=Округлить(%1/%2)/%3"_s.arg(name).arg(divider).arg(skip);
}

QStringList FillMaskedList(int mask, const std::vector<int>& itemMasks, const QStringList& source,
                           bool admin) {
    QStringList items;
    const int effective = admin ? -1 : mask;
    const qsizetype last = std::min<qsizetype>(source.size(), qsizetype(itemMasks.size()));
    for (qsizetype index = 0; index < last; ++index)
        if (itemMasks[index] & effective)
            items << source[index];
    return items;
}

} // namespace tessara::columnedit
