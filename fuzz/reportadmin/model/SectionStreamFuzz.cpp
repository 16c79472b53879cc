#include "columnedit/model/SectionStreams.h"
#include "columnedit/model/TableEntries.h"
#include "platform/core/Errors.h"
#include "reportadmin/model/ReportConfig.h"

#include <cstdlib>

using namespace tessara;
using namespace tessara::reportadmin;

namespace {

/// Reads the stream into `set`, and what was read must write and read back to as many records.
/// Answers false for a refused stream.
bool ReadWriteRead(TStaticSet& set, const QByteArray& bytes) {
    try {
        const Ref<IStream> stream = MakeStream(bytes);
        columnedit::LoadStaticSetStream(*stream, set);
    } catch (const Exception&) {
        return false; // refusing the input is the right answer
    }
    const int count = set.RecordCount();
    const Ref<IStream> written = MakeStream();
    columnedit::WriteTableEntry(set, written->Data());
    columnedit::LoadStaticSetStream(*written, set);
    if (set.RecordCount() != count)
        std::abort();
    return true;
}

} // namespace

/// The input is a section data stream: the report configuration, which the administrator turns
/// into base reports and sub-reports, and a catalog read into a table of fields of its own.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    const QByteArray bytes(data, qsizetype(size));
    {
        TReportConfig config;
        config.ssReports.Open();
        if (ReadWriteRead(config.ssReports, bytes)) {
            config.ssReports.SetIndexFieldNames(u"CLS"_s);
            try {
                config.Build();
            } catch (const Exception&) {
                // A configuration that the tables refuse is reported, not shown.
            }
        }
    }
    TStaticSet catalog;
    catalog.AddField(u"ID"_s, TFieldType::Integer);
    catalog.AddField(u"Name"_s, TFieldType::String, 100);
    catalog.Open();
    ReadWriteRead(catalog, bytes);
    return 0;
}
