#include "platform/core/Encoding.h"
#include "platform/ulx/QuickCPU.h"
#include "platform/ulx/run/Interpreter.h"

using namespace tessara;

namespace {

/// Few enough that a script which doubles a string at every step still fits in memory.
constexpr int StepLimit = 20;

void RunBriefly(const std::shared_ptr<const ulx::TProgram>& program) {
    ulx::TInterpreter interpreter(program);
    interpreter.OnStatement = [steps = std::make_shared<int>()](const ulx::TFrame&) {
        if (++*steps > StepLimit)
            throw EAbort();
    };
    interpreter.Run();
}

} // namespace

/// The samples of tests/platform/ulx make a good corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = DecodeTextFile(QByteArrayView(data, qsizetype(size)));
    ulx::TQuickCPU compiler;
    compiler.OnUnknownName = [](const ulx::TLexeme&) { return true; };
    compiler.OnInclude = [](const ulx::TLexeme& name, const ulx::TModule&) {
        return ulx::TModule{name.Text};
    };
    const ulx::TCaretContext caret = compiler.Inspect(text);
    caret.Completions();
    caret.ParameterHint();
    try {
        compiler.Compile(text);
        RunBriefly(compiler.Program());
    } catch (const Exception&) {
        // A script's own error is the expected end of most inputs.
    }
    return 0;
}
