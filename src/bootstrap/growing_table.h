// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace korvex {

// A table of `width` columns whose rows are added when a larger file needs
// them and never taken away, so entries beyond a smaller file stay as they
// were. New rows read 0. Memory comes from calloc, whose large blocks are
// fresh zero pages: rows a file promises but never fills cost no memory.
template <typename T>
class GrowingTable {
  public:
    explicit GrowingTable(std::size_t width) : width_(width) { EnsureRows(1); }
    GrowingTable(const GrowingTable&) = delete;
    GrowingTable& operator=(const GrowingTable&) = delete;
    GrowingTable(GrowingTable&& other) noexcept
        : width_(other.width_),
          rows_(std::exchange(other.rows_, 0)),
          data_(std::exchange(other.data_, nullptr)) {}
    GrowingTable& operator=(GrowingTable&& other) noexcept {
        std::swap(width_, other.width_);
        std::swap(rows_, other.rows_);
        std::swap(data_, other.data_);
        return *this;
    }
    ~GrowingTable() { std::free(data_); }

    void EnsureRows(std::size_t rows) {
        if (rows <= rows_) return;
        auto* grown = static_cast<T*>(std::calloc(rows * width_, sizeof(T)));
        if (grown == nullptr) throw std::bad_alloc();
        if (data_ != nullptr) std::memcpy(grown, data_, rows_ * width_ * sizeof(T));
        std::free(data_);
        data_ = grown;
        rows_ = rows;
    }

    std::size_t rows() const { return rows_; }
    std::size_t width() const { return width_; }
    T* row(std::size_t r) { return data_ + r * width_; }
    const T* row(std::size_t r) const { return data_ + r * width_; }

  private:
    std::size_t width_ = 1;
    std::size_t rows_ = 0;
    T* data_ = nullptr;
};

}  // namespace korvex
