// The full disk: a file system that wraps the default one and fails writes once its budget is spent.
#include "runtime/sql/full_disk.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

#include "runtime/sql/library.h"

namespace rt::sql::full_disk {
namespace {

// One for the process, shared by install, arm and the wrapped files. SQLite keeps a pointer to
// `vfs` once it is registered, so it must neither move nor die.
struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    std::optional<Budget> budget;
    int writes = 0;
    bool full = false;
};

State& state() {
    static State s;
    return s;
}

// `base` must come first: SQLite knows only a sqlite3_file pointer, and the casts between it and
// File rely on both having the same address.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // follows this struct in the same allocation
};

sqlite3_file* real_of(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

// Answers whether this write may go through; the write that spends the budget also says how much of
// it still fits.
bool spend(int amount, int* fits) {
    auto& s = state();
    *fits = amount;
    if (!s.budget && !s.full) return true;
    if (s.full) {
        *fits = 0;
        return false;
    }
    // With write = 3 the first two writes pass and the third falls through; a budget of 1 or less
    // fails the very first.
    if (++s.writes < s.budget->write) return true;
    // Marked full before `struck` runs, so a write made from within it fails as well instead of
    // being counted, unless it arms anew.
    s.full = true;
    *fits = amount / 2;
    // Moved out before the call, so `struck` may call arm and replace the budget that held it. It
    // runs before the half is written, and this write fails whatever it does.
    if (auto struck = std::move(s.budget->struck)) struck();
    return false;
}

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    int fits = 0;
    if (spend(amount, &fits)) return real_of(file)->pMethods->xWrite(real_of(file), data, amount, offset);
    // Of 4096 bytes 2048 are passed on; a single byte halves to 0 and nothing is written. The
    // result is ignored, since SQLite is told of a full disk either way.
    if (fits > 0) real_of(file)->pMethods->xWrite(real_of(file), data, fits, offset);
    return SQLITE_FULL;
}

// Only xWrite spends the budget: truncating, syncing and the calls below go straight to the real
// file, even when the disk is full.
int truncate_file(sqlite3_file* file, sqlite3_int64 size) {
    return real_of(file)->pMethods->xTruncate(real_of(file), size);
}
int close_file(sqlite3_file* file) { return real_of(file)->pMethods->xClose(real_of(file)); }
int read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return real_of(file)->pMethods->xRead(real_of(file), data, amount, offset);
}
int sync(sqlite3_file* file, int flags) { return real_of(file)->pMethods->xSync(real_of(file), flags); }
int file_size(sqlite3_file* file, sqlite3_int64* size) {
    return real_of(file)->pMethods->xFileSize(real_of(file), size);
}
int lock(sqlite3_file* file, int level) { return real_of(file)->pMethods->xLock(real_of(file), level); }
int unlock(sqlite3_file* file, int level) { return real_of(file)->pMethods->xUnlock(real_of(file), level); }
int check_lock(sqlite3_file* file, int* out) { return real_of(file)->pMethods->xCheckReservedLock(real_of(file), out); }
int control(sqlite3_file* file, int op, void* arg) {
    return real_of(file)->pMethods->xFileControl(real_of(file), op, arg);
}
int sector_size(sqlite3_file* file) { return real_of(file)->pMethods->xSectorSize(real_of(file)); }
int characteristics(sqlite3_file* file) { return real_of(file)->pMethods->xDeviceCharacteristics(real_of(file)); }
int shm_map(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return real_of(file)->pMethods->xShmMap(real_of(file), region, size, extend, out);
}
int shm_lock(sqlite3_file* file, int offset, int n, int flags) {
    return real_of(file)->pMethods->xShmLock(real_of(file), offset, n, flags);
}
void shm_barrier(sqlite3_file* file) { real_of(file)->pMethods->xShmBarrier(real_of(file)); }
int shm_unmap(sqlite3_file* file, int remove) { return real_of(file)->pMethods->xShmUnmap(real_of(file), remove); }
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return real_of(file)->pMethods->xFetch(real_of(file), offset, amount, out);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return real_of(file)->pMethods->xUnfetch(real_of(file), offset, page);
}

// Version 3 methods, for WAL needs the shared memory and the default file system maps pages.
const sqlite3_io_methods methods = {
    3,         close_file, read,    write,       truncate_file,   sync,    file_size, lock,
    unlock,    check_lock, control, sector_size, characteristics, shm_map, shm_lock,  shm_barrier,
    shm_unmap, fetch,      unfetch,
};

int open_file(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    auto* wrapped = reinterpret_cast<File*>(file);
    // The real file's own state begins right behind File, in the room that szOsFile reserves for
    // both.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // SQLite calls xClose after a failed open too if this is set, so it must not keep whatever the
    // memory held.
    wrapped->base.pMethods = nullptr;
    // The real system gets its own vfs, not ours, since it may read fields such as pAppData that
    // are null here.
    int rc = state().real->xOpen(state().real, name, wrapped->real, flags, out_flags);
    // A file the real system did not open is not closed through us either.
    if (wrapped->real->pMethods) wrapped->base.pMethods = &methods;
    return rc;
}

int delete_file(sqlite3_vfs*, const char* name, int sync_dir) {
    return state().real->xDelete(state().real, name, sync_dir);
}
int access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state().real->xAccess(state().real, name, flags, out);
}
int full_pathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state().real->xFullPathname(state().real, name, size, out);
}
void* dl_open(sqlite3_vfs*, const char* name) { return state().real->xDlOpen(state().real, name); }
void dl_error(sqlite3_vfs*, int size, char* out) { state().real->xDlError(state().real, size, out); }
void (*dl_sym(sqlite3_vfs*, void* handle, const char* name))(void) {
    return state().real->xDlSym(state().real, handle, name);
}
void dl_close(sqlite3_vfs*, void* handle) { state().real->xDlClose(state().real, handle); }
int randomness(sqlite3_vfs*, int size, char* out) { return state().real->xRandomness(state().real, size, out); }
int sleep(sqlite3_vfs*, int micro) { return state().real->xSleep(state().real, micro); }
int current_time(sqlite3_vfs*, double* out) { return state().real->xCurrentTime(state().real, out); }
int last_error(sqlite3_vfs*, int size, char* out) { return state().real->xGetLastError(state().real, size, out); }
int current_time_64(sqlite3_vfs*, sqlite3_int64* out) { return state().real->xCurrentTimeInt64(state().real, out); }

}  // namespace

void install() {
    auto& s = state();
    if (s.real) return;
    // Looking up a file system initialises SQLite, after which its settings are refused, so they
    // are made first.
    prepare_library();
    // Found before ours becomes the default; afterwards this lookup would answer the wrapper
    // itself, which would then call itself without end.
    s.real = sqlite3_vfs_find(nullptr);
    // Version 2 brings xCurrentTimeInt64, which the wrapper forwards without testing for it.
    if (!s.real || s.real->iVersion < 2) throw std::runtime_error("no default file system to wrap");
    // If File takes 16 bytes and the real file 120, szOsFile is 136, and SQLite allocates that
    // much for an open file.
    s.vfs = sqlite3_vfs{
        .iVersion = 2,
        .szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile,
        .mxPathname = s.real->mxPathname,
        .pNext = nullptr,
        .zName = "full-disk",
        .pAppData = nullptr,
        .xOpen = open_file,
        .xDelete = delete_file,
        .xAccess = access,
        .xFullPathname = full_pathname,
        .xDlOpen = dl_open,
        .xDlError = dl_error,
        .xDlSym = dl_sym,
        .xDlClose = dl_close,
        .xRandomness = randomness,
        .xSleep = sleep,
        .xCurrentTime = current_time,
        .xGetLastError = last_error,
        .xCurrentTimeInt64 = current_time_64,
    };
    // The 1 makes it the default, so opens that name no file system come here.
    if (sqlite3_vfs_register(&s.vfs, 1) != SQLITE_OK) {
        s.real = nullptr;
        throw std::runtime_error("the full disk cannot be installed");
    }
}

void arm(std::optional<Budget> budget) {
    auto& s = state();
    s.budget = std::move(budget);
    s.writes = 0;
    s.full = false;
}

// Counts only while armed and includes the write that spent the budget; with write = 3 it stays at
// 3 however many fail after.
int writes_counted() { return state().writes; }

}  // namespace rt::sql::full_disk
