#include "framework/model/DataSetXML.h"

using namespace tessara;

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    try {
        TDataSet set;
        XMLToDataSet(TXmlDocument::FromBytes({data, qsizetype(size)}).Root(), &set,
                     xrRebuildFields);
        TXmlDocument output("T");
        DataSetToXML(&set, output.Root(), 0);
    } catch (const Exception&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
