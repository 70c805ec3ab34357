/*
 * Unpacks an XML document from a ZIP archive held in memory, using libzip. Each pass opens the
 * archive, picks one entry, checks the sizes it declares before allocating anything for it, and
 * reads it whole. The result is fed back in as long as it starts like an archive itself, up to a
 * fixed depth. Every failure ends in the same exception, whose text names the cause.
 */
#include "base/Zip.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "korvantis/Exception.h"

namespace Korvantis {

namespace {

constexpr zip_int64_t kMaxEntries = 64;
constexpr int kMaxDepth = 4;
constexpr zip_uint64_t kMaxRatio = 1000, kRatioFree = 1u << 20;

// Being noreturn, it lets each check below stand as a plain condition with no path that continues
// after it.
[[noreturn]] void Damaged(const std::string& why) { KORV_THROW(KORV_ERR_IO, "Zipped XML: " + why); }

bool EndsWithXml(std::string_view name) {
    if (name.size() < 4) return false;
    const std::string_view ext = name.substr(name.size() - 4);
    return std::equal(ext.begin(), ext.end(), ".xml", [](char a, char b) { return std::tolower(uint8_t(a)) == b; });
}

struct CloseArchive {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct CloseFile {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string UnzipOne(const void* data, std::size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    // The source only reads the caller's bytes; zip_open_from_source owns it from here on.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (!source) Damaged(zip_error_strerror(&error));
    std::unique_ptr<zip_t, CloseArchive> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // libzip takes over the source only when opening succeeds, so on failure it must be freed
        // here.
        zip_source_free(source);
        // The text belongs to the error object, so it is copied before that object is cleaned up.
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        Damaged(why);
    }
    zip_error_fini(&error);

    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    if (entries <= 0) Damaged("the archive is empty");
    if (entries > kMaxEntries) Damaged("the archive holds " + std::to_string(entries) + " entries");
    zip_int64_t chosen = -1;
    // The first .xml entry in archive order wins, and later ones are not looked at.
    for (zip_int64_t i = 0; i < entries && chosen < 0; ++i)
        if (const char* name = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW); name && EndsWithXml(name))
            chosen = i;
    if (chosen < 0 && entries == 1) chosen = 0;
    if (chosen < 0) Damaged("the archive holds no .xml entry");

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), zip_uint64_t(chosen), 0, &st) != 0) Damaged(zip_strerror(archive.get()));
    const zip_uint64_t need = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    // libzip marks which fields it filled in; the checks below would read meaningless values
    // without this one.
    if ((st.valid & need) != need) Damaged("the entry's sizes are not known");
    if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
        Damaged("compression method " + std::to_string(st.comp_method) + " is not supported");
    if (st.comp_size > size) Damaged("the entry lies outside the archive");
    if (st.size > kMaxUnpackedXml) Damaged("the entry unpacks to more than 64 MiB");
    // Small entries are exempt, since short repetitive text can pack very tightly. At 2,097,152
    // bytes the division gives 2097, so a packed size of 2097 passes and 2096 is refused.
    if (st.size > kRatioFree && st.size / kMaxRatio > st.comp_size)
        Damaged("the entry unpacks to more than 1000 times its size");

    // Declared after the archive and therefore closed before it, as the open entry depends on it.
    std::unique_ptr<zip_file_t, CloseFile> file(zip_fopen_index(archive.get(), zip_uint64_t(chosen), 0));
    if (!file) Damaged(zip_strerror(archive.get()));
    // One byte more than the entry claims: a stream that goes on past it is damaged. libzip
    // checks the CRC-32 once the data ends.
    std::string out(std::size_t(st.size) + 1, '\0');
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so it repeats until the buffer is full or the
    // data ends.
    while (got < out.size()) {
        const zip_int64_t n = zip_fread(file.get(), out.data() + got, out.size() - got);
        if (n < 0) Damaged(zip_file_strerror(file.get()));
        if (n == 0) break;
        got += std::size_t(n);
    }
    if (got != st.size) Damaged("the entry does not unpack to its size");
    out.resize(got);
    return out;
}

// Tests for the signature that opens a ZIP local file header; a text shorter than four bytes
// compares unequal.
bool IsZip(const std::string& bytes) { return bytes.compare(0, 4, "PK\x03\x04", 4) == 0; }

}  // namespace

std::string UnzipXml(const void* data, std::size_t size) {
    std::string out = UnzipOne(data, size);
    for (int depth = 1; IsZip(out); ++depth) {
        // `depth` counts the archives already opened, so a fourth one is still unpacked, and only
        // a result that is yet another archive is refused.
        if (depth == kMaxDepth) Damaged("archives nested more than " + std::to_string(kMaxDepth) + " deep");
        out = UnzipOne(out.data(), out.size());
    }
    return out;
}

}  // namespace Korvantis
