/*
 * Builds an OLE compound file through libgsf in a temporary file and renames it over the target at
 * the end. The calls go create, open_stream, write as often as needed, then commit or discard. All
 * of them work on one State, where the first failure sticks: later writes are refused and commit
 * only cleans up. Unless a commit succeeded, the destructor removes what is left.
 */
#include "runtime/services/compound_file.h"

#include <fcntl.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace rt {

// The handles are nested: the stream lies in the storage, the storage writes to the sink, and the
// sink writes through the file. They must be closed in that order, innermost first.
struct CompoundFile::State {
    std::string target;
    // Emptied when the file is removed, so that a second removal does nothing.
    std::string temporary;
    FILE* file = nullptr;
    GsfOutput* sink = nullptr;
    GsfOutfile* storage = nullptr;
    GsfOutput* stream = nullptr;
    bool failed = false;
    bool done = false;
    // Set only after the rename; the destructor leaves the file alone on this flag, not on done.
    bool committed = false;
    std::string error;

    // Keeps the reason of the first failure; later ones do not replace it.
    void fail(std::string why) {
        if (!failed) error = std::move(why);
        failed = true;
    }
    // Goes on after a failure so that every handle is released, and answers whether all closed
    // well. Each pointer is cleared, so a second call finds nothing to do and answers true.
    bool close_gsf() {
        bool ok = true;
        if (stream) {
            ok = gsf_output_close(stream) && ok;
            g_object_unref(stream);
            stream = nullptr;
        }
        if (storage) {
            ok = gsf_output_close(GSF_OUTPUT(storage)) && ok;
            g_object_unref(storage);
            storage = nullptr;
        }
        if (sink) {
            // the storage closes its sink itself when it closes cleanly
            if (!gsf_output_is_closed(sink)) ok = gsf_output_close(sink) && ok;
            ok = ok && !gsf_output_error(sink);
            g_object_unref(sink);
            sink = nullptr;
        }
        return ok;
    }
    bool close_file() {
        if (!file) return true;
        // fflush hands the C library's buffer to the system and fsync sends it to the disk; the
        // other way round, the last bytes could miss the disk.
        bool ok = std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
        ok = std::fclose(file) == 0 && ok;
        file = nullptr;
        return ok;
    }
    // Used when the file is given up, so the results of closing do not matter. The libgsf handles
    // go first because closing them may still write through the file.
    void remove_temporary() {
        close_gsf();
        if (file) std::fclose(file);
        file = nullptr;
        if (!temporary.empty()) ::unlink(temporary.c_str());
        temporary.clear();
    }
};

namespace {

std::string system_error(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The new file takes the old one's permissions, or the user's usual ones.
mode_t file_mode(const std::string& target) {
    struct stat old {};
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives the
    // mode 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

CompoundFile::CompoundFile(std::unique_ptr<State> state) : state_(std::move(state)) {}

CompoundFile::~CompoundFile() {
    if (!state_->committed) state_->remove_temporary();
}

std::unique_ptr<CompoundFile> CompoundFile::create(const std::string& path, std::string* error) {
    // A static local, so libgsf is initialised once, at the first file.
    static const bool initialised = (gsf_init(), true);
    (void)initialised;
    auto state = std::make_unique<State>();
    state->target = path;
    std::filesystem::path target(path);
    // A bare file name has no parent, so the current folder is meant. The temporary file must
    // share the target's folder for the final rename to stay within one file system.
    std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    // An existing target must be a file that may be written, or it could not be replaced at the end either.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && (!S_ISREG(existing.st_mode) || ::access(path.c_str(), W_OK) != 0)) {
        if (error) *error = "the file cannot be written";
        return nullptr;
    }
    // mkstemp replaces the six X in this very string, so afterwards it holds the real name.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        if (error) *error = system_error("cannot create a file in the folder");
        return nullptr;
    }
    // Noted only now that the file exists, so that cleaning up cannot remove a file that was not
    // made here. mkstemp gives access to the owner alone, hence the change of mode that follows.
    state->temporary = pattern;
    ::fchmod(fd, file_mode(path));
    state->file = ::fdopen(fd, "wb");
    GError* gerror = nullptr;
    // TRUE keeps the FILE open when the sink closes, because close_file must still flush and sync
    // it.
    if (state->file) state->sink = gsf_output_stdio_new_FILE(pattern.c_str(), state->file, TRUE);
    if (state->sink) state->storage = gsf_outfile_msole_new(state->sink);
    // Each step runs only if the one before succeeded, so this one test covers all three. The
    // descriptor is closed by hand only when fdopen did not take it over.
    if (!state->storage) {
        if (!state->file) ::close(fd);
        if (error) *error = "cannot start the compound file";
        if (gerror) g_error_free(gerror);
        state->remove_temporary();
        return nullptr;
    }
    return std::unique_ptr<CompoundFile>(new CompoundFile(std::move(state)));
}

bool CompoundFile::open_stream(std::string_view name) {
    State& s = *state_;
    // A stream stays open until the whole file is closed, so a second call answers false.
    if (s.failed || s.done || s.stream) return false;
    s.stream = gsf_outfile_new_child(s.storage, std::string(name).c_str(), FALSE);
    if (!s.stream) s.fail("cannot create the stream");
    return !s.failed;
}

bool CompoundFile::write(std::string_view bytes) {
    State& s = *state_;
    if (s.failed || !s.stream) return false;
    if (bytes.empty()) return true;
    if (!gsf_output_write(s.stream, bytes.size(), reinterpret_cast<const guint8*>(bytes.data())))
        s.fail("cannot write the stream");
    return !s.failed;
}

bool CompoundFile::commit() {
    State& s = *state_;
    if (s.done) return s.committed;
    // Set before the work, so that a failed commit is final too.
    s.done = true;
    if (!s.failed && !s.close_gsf()) s.fail("cannot close the compound file");
    if (!s.failed && !s.close_file()) s.fail(system_error("cannot write the file to the disk"));
    // The rename comes last, after the contents are closed and on the disk; until then the
    // target's name still leads to the old file.
    if (!s.failed && std::rename(s.temporary.c_str(), s.target.c_str()) != 0)
        s.fail(system_error("cannot put the file in place"));
    if (s.failed) {
        s.remove_temporary();
        return false;
    }
    s.committed = true;
    return true;
}

// A commit after this answers false, unless one had already succeeded.
void CompoundFile::discard() {
    state_->done = true;
    state_->remove_temporary();
}

const std::string& CompoundFile::error() const { return state_->error; }

}  // namespace rt
