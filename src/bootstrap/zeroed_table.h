// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace korvex {

// A table of `width` columns whose rows all read 0 once allocated. Memory
// comes from calloc, whose large blocks are fresh zero pages from the
// system: rows that a file promises but never fills cost no memory, and
// nothing is written twice.
template <typename T>
class ZeroedTable {
  public:
    explicit ZeroedTable(std::size_t width) : width_(width) {}
    ZeroedTable(const ZeroedTable&) = delete;
    ZeroedTable& operator=(const ZeroedTable&) = delete;
    ZeroedTable(ZeroedTable&& other) noexcept
        : width_(other.width_),
          rows_(std::exchange(other.rows_, 0)),
          data_(std::exchange(other.data_, nullptr)) {}
    ZeroedTable& operator=(ZeroedTable&& other) noexcept {
        std::swap(width_, other.width_);
        std::swap(rows_, other.rows_);
        std::swap(data_, other.data_);
        return *this;
    }
    ~ZeroedTable() { std::free(data_); }

    // Replaces the table by `rows` rows of zeros.
    void Allocate(std::size_t rows) {
        auto* fresh = static_cast<T*>(std::calloc(rows * width_, sizeof(T)));
        if (fresh == nullptr) throw std::bad_alloc();
        std::free(data_);
        data_ = fresh;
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
