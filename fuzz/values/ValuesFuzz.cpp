#include "platform/values/DateFormat.h"
#include "platform/values/EditMask.h"
#include "platform/values/Errors.h"
#include "platform/values/Expression.h"
#include "platform/values/FloatFormat.h"
#include "platform/values/Format.h"

#include <cstring>

using namespace tessara;

/// The input is a number followed by a text, which is tried as an expression and as every mask.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double number = 0;
    if (size < sizeof number)
        return 0;
    std::memcpy(&number, data, sizeof number);
    const QString text = QString::fromUtf8(QByteArrayView(data, size).sliced(sizeof number));

    ExpressionNames(text);
    const std::function<void()> uses[] = {
        [&] { ExpressionToStrEx(text, [](const QString& name) { return name.mid(1); }); },
        [&] {
            TExpression(text).Evaluate(
                [&](int index) { return index ? TValRec(number) : TValRec(); });
        },
        [&] { FormatFloat(text, number); },
        [&] { FormatDateTime(text, number); },
        [&] { FormatMaskText(text, text); },
        [&] { ParseClassifierCode(text, FormatClassifierCode(text, 123456)); },
        [&] { Format(text, number, 7, text); },
    };
    for (const auto& use : uses) {
        try {
            use();
        } catch (const Exception&) {
            // A refusal is a proper answer to such input.
        }
    }
    return 0;
}
