// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows implementation of ReadOnlyFile.

#include <windows.h>

#include <algorithm>

#include "platform/read_only_file.h"
#include "platform/windows_text.h"

namespace korvex {
namespace {

HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Why an open handle is no file to read, or "" when it is a regular file.
std::string NotARegularFile(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        return windows::SystemMessage(::GetLastError());
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        return "it is a folder, not a file";
    }
    // Pipes and devices such as NUL or CON.
    if (::GetFileType(handle) != FILE_TYPE_DISK) return "it is not a regular file";
    return "";
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    // Others may go on reading the file while we do, never write it. Backup
    // semantics opens a folder too, so that it is named as one rather than
    // refused with "Access is denied".
    const HANDLE handle = ::CreateFileW(
        windows::WideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error_text_ = windows::SystemMessage(::GetLastError());
        return;
    }
    error_text_ = NotARegularFile(handle);
    LARGE_INTEGER size{};
    if (error_text_.empty() && !::GetFileSizeEx(handle, &size)) {
        error_text_ = windows::SystemMessage(::GetLastError());
    }
    if (!error_text_.empty()) {
        ::CloseHandle(handle);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    size_ = static_cast<std::uint64_t>(size.QuadPart);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (is_open()) ::CloseHandle(Handle(handle_));
}

std::ptrdiff_t ReadOnlyFile::ReadAt(std::uint64_t offset, char* into, std::size_t bytes,
                                    std::string& problem) const {
    // The offset travels with each read, never through the handle's own file
    // position, so the reader's threads share the handle as they share a
    // file descriptor under pread.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // ReadFile counts in 32 bits; a shorter read is allowed to the caller.
    constexpr std::size_t kMostBytesPerRead = std::size_t{1} << 30;
    const auto wanted = static_cast<DWORD>(std::min(bytes, kMostBytesPerRead));
    DWORD got = 0;
    if (::ReadFile(Handle(handle_), into, wanted, &got, &at))
        return static_cast<std::ptrdiff_t>(got);
    const DWORD error = ::GetLastError();
    if (error == ERROR_HANDLE_EOF) return 0;
    problem = windows::SystemMessage(error);
    return -1;
}

}  // namespace korvex
