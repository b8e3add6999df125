// Writing ZIP containers into memory with the container library.
#include "platform/archive/ArchiveWriter.h"

#include <memory>

#include <zip.h>

#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveEntryName.h"
#include "platform/archive/SafeRelativePath.h"

namespace Quenbrook::Platform {
namespace {

// 2020-01-01 00:00:00 UTC: entries carry no build time, so packing is reproducible.
constexpr time_t FIXED_TIME = 1577836800;

std::string ErrorText(zip_error_t* error) {
    return zip_error_strerror(error);
}

// The sources point into the vectors of `entries` without copying them, and the library reads them
// only in zip_close, so the map must stay unchanged until then. Walking the map gives name order.
void AddEntries(zip_t* archive, const std::map<std::string, std::vector<uint8_t>>& entries) {
    for (const auto& [name, bytes] : entries) {
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        // The archive takes over the source only when the add succeeds; after a failure it must be
        // freed here.
        if (index < 0) {
            if (data) {
                zip_source_free(data);
            }
            throw ArchiveError("cannot add " + name + ": " + ErrorText(zip_get_error(archive)));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Uses the same classification as the reader, so the suffix alone decides; the level 9
        // matters for deflated entries only.
        const bool store = IsStoredUncompressed(ClassifyEntry(name).kind);
        if (zip_set_file_compression(archive, at, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_mtime(archive, at, FIXED_TIME, 0) != 0) {
            throw ArchiveError("cannot add " + name + ": " + ErrorText(zip_get_error(archive)));
        }
    }
}

// Must run after zip_close has written the container, as the size is taken from the finished
// source.
std::vector<uint8_t> ReadSource(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0) {
        throw ArchiveError("cannot read the written archive: " + ErrorText(zip_source_error(source)));
    }
    std::vector<uint8_t> bytes(stat.size);
    const zip_int64_t read = bytes.empty() ? 0 : zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (read != static_cast<zip_int64_t>(bytes.size())) {
        throw ArchiveError("cannot read the written archive: " + ErrorText(zip_source_error(source)));
    }
    return bytes;
}

}  // namespace

// Names are checked before anything is stored, and a duplicate throws instead of replacing the
// earlier entry.
void ArchiveWriter::Add(const std::string& entryName, std::vector<uint8_t> bytes) {
    if (const std::string problem = SafeRelativePathProblem(entryName); !problem.empty()) {
        throw ArchiveError("invalid entry name " + QuoteName(entryName) + ": " + problem);
    }
    if (!entries_.emplace(entryName, std::move(bytes)).second) {
        throw ArchiveError("duplicate entry name " + QuoteName(entryName));
    }
}

// Leaves the entries in place, so more can be added and Finish called again.
std::vector<uint8_t> ArchiveWriter::Finish() const {
    if (entries_.empty()) {
        // The container library writes nothing for an archive without entries: the bare end record.
        std::vector<uint8_t> end(22, 0);
        // The signature of the end record; the zeros left in its 22 bytes say no entries and no
        // comment.
        end[0] = 'P', end[1] = 'K', end[2] = 5, end[3] = 6;
        return end;
    }
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> source(
        zip_source_buffer_create(nullptr, 0, 0, &error), zip_source_free);
    zip_t* archive = source ? zip_open_from_source(source.get(), ZIP_TRUNCATE, &error) : nullptr;
    if (archive == nullptr) {
        const std::string reason = ErrorText(&error);
        zip_error_fini(&error);
        throw ArchiveError("cannot create an archive: " + reason);
    }
    zip_error_fini(&error);
    // The archive gives up one reference when it is closed or discarded; this extra one is what
    // the unique_ptr frees, and it keeps the written bytes readable until then.
    zip_source_keep(source.get());  // the source outlives zip_close, which writes into it
    try {
        AddEntries(archive, entries_);
    } catch (...) {
        // Frees the archive without writing it, then passes the original exception on.
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) != 0) {
        const std::string reason = ErrorText(zip_get_error(archive));
        // A failed zip_close leaves the archive open, so it still has to be discarded, after its
        // error text has been copied.
        zip_discard(archive);
        throw ArchiveError("cannot write the archive: " + reason);
    }
    return ReadSource(source.get());
}

}  // namespace Quenbrook::Platform
