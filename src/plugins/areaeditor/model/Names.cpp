#include "plugins/areaeditor/model/Names.h"

#include "platform/core/Encoding.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace tessara::areaeditor {
namespace {

char16_t FoldLatin(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

int CodeOf(char16_t c) {
    const QByteArray bytes = ToWin1251(QString(QChar(c)));
    return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : 256 + c;
}

} // namespace

bool SameLatinText(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldLatin(a[i].unicode()) != FoldLatin(b[i].unicode()))
            return false;
    }
    return true;
}

int CompareLatinText(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = FoldLatin(a[i].unicode());
        const char16_t y = FoldLatin(b[i].unicode());
        if (x != y)
            return CodeOf(x) - CodeOf(y);
    }
    return int(a.size() - b.size());
}

QString FreeVariantName(const QStringList& taken) {
    const auto free = [&](const QString& name) {
        return std::none_of(taken.begin(), taken.end(),
                            [&](const QString& t) { return SameText(t, name); });
    };
    for (int n = 0;; ++n) {
        const QString name = u"Вариант"_s + (n < 10 ? u"0"_s : QString()) + QString::number(n);
        if (free(name))
            return name;
    }
}

int VariantNumber(const QString& name) {
    static const QString stem = u"Вариант"_s;
    if (!name.startsWith(stem, Qt::CaseInsensitive))
        throw Exception(u"TfrmInterfaceFrame: Попытка получения индекса варианта по узлу не "
                        u"являющемуся вариантом. Внутреняя ошибка"_s);
    bool ok = false;
    const int number = name.mid(stem.size()).toInt(&ok);
    if (!ok)
        throw Exception(u"TfrmInterfaceFrame: Ошибка при именовании вариантов"_s);
    return number;
}

QString FreeName(const QString& stem, const QStringList& taken, int first, bool bare) {
    const auto free = [&](const QString& name) {
        return std::none_of(taken.begin(), taken.end(),
                            [&](const QString& t) { return SameText(t, name); });
    };
    if (bare && free(stem))
        return stem;
    for (int n = first;; ++n) {
        if (free(stem + QString::number(n)))
            return stem + QString::number(n);
    }
}

} // namespace tessara::areaeditor
