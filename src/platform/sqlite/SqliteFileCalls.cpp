#include "platform/sqlite/SqliteFileCalls.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace velmora {

namespace {

// A file of the layer: its own head, followed in the same allocation by the default
// layer's file.
struct LayerFile {
    sqlite3_file base;
    SqliteFileCalls* calls;
    sqlite3_file* inner;
};

SqliteFileCalls& CallsOf(sqlite3_vfs* layer) { return *static_cast<SqliteFileCalls*>(layer->pAppData); }
LayerFile& FileOf(sqlite3_file* file) { return *reinterpret_cast<LayerFile*>(file); }
sqlite3_file* InnerOf(sqlite3_file* file) { return FileOf(file).inner; }

int Close(sqlite3_file* file)
{
    return InnerOf(file)->pMethods->xClose(InnerOf(file));
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    if (int error = FileOf(file).calls->Check(StoreFileCall::Read))
        return error;
    return InnerOf(file)->pMethods->xRead(InnerOf(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, void const* buffer, int amount, sqlite3_int64 offset)
{
    if (int error = FileOf(file).calls->Check(StoreFileCall::Write))
        return error;
    return InnerOf(file)->pMethods->xWrite(InnerOf(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    if (int error = FileOf(file).calls->Check(StoreFileCall::Truncate))
        return error;
    return InnerOf(file)->pMethods->xTruncate(InnerOf(file), size);
}

int Sync(sqlite3_file* file, int flags)
{
    if (int error = FileOf(file).calls->Check(StoreFileCall::Sync))
        return error;
    return InnerOf(file)->pMethods->xSync(InnerOf(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) { return InnerOf(file)->pMethods->xFileSize(InnerOf(file), size); }
int Lock(sqlite3_file* file, int level) { return InnerOf(file)->pMethods->xLock(InnerOf(file), level); }
int Unlock(sqlite3_file* file, int level) { return InnerOf(file)->pMethods->xUnlock(InnerOf(file), level); }
int CheckReservedLock(sqlite3_file* file, int* reserved) { return InnerOf(file)->pMethods->xCheckReservedLock(InnerOf(file), reserved); }
int FileControl(sqlite3_file* file, int operation, void* argument) { return InnerOf(file)->pMethods->xFileControl(InnerOf(file), operation, argument); }
int SectorSize(sqlite3_file* file) { return InnerOf(file)->pMethods->xSectorSize(InnerOf(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return InnerOf(file)->pMethods->xDeviceCharacteristics(InnerOf(file)); }
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory)
{
    return InnerOf(file)->pMethods->xShmMap(InnerOf(file), page, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) { return InnerOf(file)->pMethods->xShmLock(InnerOf(file), offset, count, flags); }
void ShmBarrier(sqlite3_file* file) { InnerOf(file)->pMethods->xShmBarrier(InnerOf(file)); }
int ShmUnmap(sqlite3_file* file, int remove) { return InnerOf(file)->pMethods->xShmUnmap(InnerOf(file), remove); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) { return InnerOf(file)->pMethods->xFetch(InnerOf(file), offset, amount, pages); }
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) { return InnerOf(file)->pMethods->xUnfetch(InnerOf(file), offset, pages); }

// The methods of the layer's files, as far as the default layer's files have them.
sqlite3_io_methods const* MethodsFor(int version)
{
    static sqlite3_io_methods const methods[] = {
        { 1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr },
        { 2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr },
        { 3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch },
    };
    return &methods[std::clamp(version, 1, 3) - 1];
}

int Open(sqlite3_vfs* layer, char const* name, sqlite3_file* file, int flags, int* openedFlags)
{
    LayerFile& opened = FileOf(file);
    opened.base.pMethods = nullptr;
    SqliteFileCalls& calls = CallsOf(layer);
    if (int error = calls.Check(StoreFileCall::Open))
        return error;
    opened.calls = &calls;
    opened.inner = reinterpret_cast<sqlite3_file*>(&opened + 1);
    int result = calls.Inner()->xOpen(calls.Inner(), name, opened.inner, flags, openedFlags);
    if (opened.inner->pMethods)
        opened.base.pMethods = MethodsFor(opened.inner->pMethods->iVersion);
    return result;
}

int Delete(sqlite3_vfs* layer, char const* name, int syncFolder)
{
    SqliteFileCalls& calls = CallsOf(layer);
    if (int error = calls.Check(StoreFileCall::Delete))
        return error;
    return calls.Inner()->xDelete(calls.Inner(), name, syncFolder);
}

int Access(sqlite3_vfs* layer, char const* name, int flags, int* result) { return CallsOf(layer).Inner()->xAccess(CallsOf(layer).Inner(), name, flags, result); }
int FullPathname(sqlite3_vfs* layer, char const* name, int size, char* out) { return CallsOf(layer).Inner()->xFullPathname(CallsOf(layer).Inner(), name, size, out); }
void* DlOpen(sqlite3_vfs* layer, char const* name) { return CallsOf(layer).Inner()->xDlOpen(CallsOf(layer).Inner(), name); }
void DlError(sqlite3_vfs* layer, int size, char* message) { CallsOf(layer).Inner()->xDlError(CallsOf(layer).Inner(), size, message); }
void (*DlSym(sqlite3_vfs* layer, void* library, char const* symbol))(void) { return CallsOf(layer).Inner()->xDlSym(CallsOf(layer).Inner(), library, symbol); }
void DlClose(sqlite3_vfs* layer, void* library) { CallsOf(layer).Inner()->xDlClose(CallsOf(layer).Inner(), library); }
int Randomness(sqlite3_vfs* layer, int size, char* out) { return CallsOf(layer).Inner()->xRandomness(CallsOf(layer).Inner(), size, out); }
int Sleep(sqlite3_vfs* layer, int microseconds) { return CallsOf(layer).Inner()->xSleep(CallsOf(layer).Inner(), microseconds); }
int CurrentTime(sqlite3_vfs* layer, double* now) { return CallsOf(layer).Inner()->xCurrentTime(CallsOf(layer).Inner(), now); }
int GetLastError(sqlite3_vfs* layer, int size, char* message) { return CallsOf(layer).Inner()->xGetLastError(CallsOf(layer).Inner(), size, message); }
int CurrentTimeInt64(sqlite3_vfs* layer, sqlite3_int64* now) { return CallsOf(layer).Inner()->xCurrentTimeInt64(CallsOf(layer).Inner(), now); }

}

std::string_view SqliteFileCalls::NameOf(Call call)
{
    static constexpr std::string_view names[CallCount] { "open", "read", "write", "truncate", "sync", "delete" };
    return names[static_cast<std::size_t>(call)];
}

SqliteFileCalls::SqliteFileCalls()
{
    m_inner = sqlite3_vfs_find(nullptr);
    if (!m_inner || m_inner->iVersion < 2)
        return;
    m_layer = std::make_unique<sqlite3_vfs>();
    char name[48];
    std::snprintf(name, sizeof name, "velmora-store-%p", static_cast<void*>(this));
    m_name = name;
    m_layer->iVersion = 2;
    m_layer->szOsFile = static_cast<int>(sizeof(LayerFile)) + m_inner->szOsFile;
    m_layer->mxPathname = m_inner->mxPathname;
    m_layer->zName = m_name.c_str();
    m_layer->pAppData = this;
    m_layer->xOpen = Open;
    m_layer->xDelete = Delete;
    m_layer->xAccess = Access;
    m_layer->xFullPathname = FullPathname;
    m_layer->xDlOpen = DlOpen;
    m_layer->xDlError = DlError;
    m_layer->xDlSym = DlSym;
    m_layer->xDlClose = DlClose;
    m_layer->xRandomness = Randomness;
    m_layer->xSleep = Sleep;
    m_layer->xCurrentTime = CurrentTime;
    m_layer->xGetLastError = GetLastError;
    m_layer->xCurrentTimeInt64 = CurrentTimeInt64;
    m_registered = sqlite3_vfs_register(m_layer.get(), 0) == SQLITE_OK;
}

SqliteFileCalls::~SqliteFileCalls()
{
    if (m_registered)
        sqlite3_vfs_unregister(m_layer.get());
}

int SqliteFileCalls::Check(Call call)
{
    return Counted(call).value_or(SQLITE_OK);
}

}
