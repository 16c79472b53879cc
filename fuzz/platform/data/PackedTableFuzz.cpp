#include "platform/data/PackedTable.h"

using namespace tessara;

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    try {
        TStream input(QByteArray(data, qsizetype(size)));
        TDataSet set;
        UnPackMappedData(input, set);
        set.ForEachRecord([&] {
            for (const TField* field : set.Fields())
                field->DisplayText();
        });
        TStream output;
        PackMappedData(set, output, {}, pkParams);
    } catch (const Exception&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
