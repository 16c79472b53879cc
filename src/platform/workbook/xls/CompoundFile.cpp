#include "platform/workbook/xls/CompoundFile.h"

#include "platform/core/Errors.h"

#include <gsf/gsf.h>

namespace tessara::workbook::xls {

namespace {

constexpr char BookStreamName[] = "Workbook";
constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr int SectorSize = 512;

struct GsfRelease {
    void operator()(void* object) const { g_object_unref(object); }
};

template <class T>
using GsfPtr = std::unique_ptr<T, GsfRelease>;

/// The library also prints its complaints about damaged files; we report them ourselves.
void InitializeGsf() {
    [[maybe_unused]] static const bool initialized = [] {
        const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(
                domain, levels, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {},
                nullptr);
        return true;
    }();
}

[[noreturn]] void FailDamaged() {
    throw EStreamError(u"Файл Excel повреждён или записан не до конца"_s);
}

GsfPtr<GsfInput> FindStream(GsfInfile* storage, const char* name) {
    for (int index = 0; index < gsf_infile_num_children(storage); ++index) {
        if (qstricmp(gsf_infile_name_by_index(storage, index), name) != 0)
            continue;
        GsfPtr<GsfInput> stream(gsf_infile_child_by_index(storage, index));
        if (!stream)
            FailDamaged();
        return stream;
    }
    return nullptr;
}

QByteArray ReadAll(GsfInput* stream, qsizetype maxSize) {
    const gsf_off_t size = gsf_input_size(stream);
    if (size <= 0 || size > maxSize)
        FailDamaged();
    QByteArray bytes(size, Qt::Uninitialized);
    if (!gsf_input_read(stream, bytes.size(), reinterpret_cast<guint8*>(bytes.data())))
        FailDamaged();
    return bytes;
}

} // namespace

QByteArray UnpackBookStream(const QByteArray& file) {
    if (!file.startsWith(Signature))
        FailOtherFormat();
    if (file.size() % SectorSize != 0)
        FailDamaged();
    InitializeGsf();
    const GsfPtr<GsfInput> input(
        gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()), file.size(), false));
    const GsfPtr<GsfInfile> storage(gsf_infile_msole_new(input.get(), nullptr));
    if (!storage)
        FailDamaged();
    if (const auto stream = FindStream(storage.get(), BookStreamName))
        return ReadAll(stream.get(), file.size());
    if (FindStream(storage.get(), "EncryptedPackage"))
        FailEncrypted();
    FailOtherFormat();
}

QByteArray PackBookStream(const QByteArray& stream) {
    InitializeGsf();
    const GsfPtr<GsfOutput> memory(gsf_output_memory_new());
    const GsfPtr<GsfOutfile> storage(gsf_outfile_msole_new(memory.get()));
    const GsfPtr<GsfOutput> child(gsf_outfile_new_child(storage.get(), BookStreamName, false));
    const bool written = gsf_output_write(child.get(), stream.size(),
                                          reinterpret_cast<const guint8*>(stream.data())) &&
                         gsf_output_close(child.get()) &&
                         gsf_output_close(GSF_OUTPUT(storage.get()));
    if (!written)
        throw EStreamError(u"Не удалось сформировать файл Excel"_s);
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    return {reinterpret_cast<const char*>(bytes), gsf_output_size(memory.get())};
}

void FailEncrypted() {
    throw EStreamError(u"Файл Excel зашифрован. Снимите пароль и сохраните его снова."_s);
}

void FailOtherFormat() {
    throw EStreamError(u"Файл не является книгой Excel 97-2003 (.xls)"_s);
}

} // namespace tessara::workbook::xls
