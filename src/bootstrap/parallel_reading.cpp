// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the samples of a large record file in parts, with several threads
// or with readers elsewhere (file_parts.h).
//
// The file is cut into parts at line starts. The calling thread reads the
// first part with the exact reader; every other part has a reader that reads
// plainly written samples (a label, n individual numbers of 0..127, two
// labelled rates) from its first line on, and stores them under the number
// its first label names ("Bootstrap sample no. 17" is sample 17). That number
// is only a guess, and so is the line start: the calling thread, reading on
// in order, takes a part's samples only when it meets that part's first label
// at the very byte and with the very number it guessed. Then the part was read
// exactly as a reading in order would have read it, and the calling thread
// goes on where the part's reader stopped. Otherwise it reads the part itself.
// So the values and the first error are those of a reading in order.
//
// Rows are never written by two readers: the readers of the parts agree on
// disjoint ranges of rows before they store any (PartRowLimit), and the
// calling thread waits for all of them before it stores a row at or beyond
// the lowest of those.
//
// A thread stores straight into the record set. A reader elsewhere (another
// worker of the page, which shares no memory with this one) reads the same
// way with its own copy of the engine and hands its rows over in batches,
// which are copied into the record set; there the first part is a part too,
// and the reader in order only takes the parts and reads where they did not.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "bootstrap/record_file_reader.h"
#include "common/errors.h"

namespace korvex {
namespace {

// A line start is looked for this far from where a part would begin.
constexpr std::size_t kLineSearchBytes = 1 << 16;
// Blocks of a part's thread, as large as those of the reader in order. A
// reader elsewhere (the page's part worker) is handed the file's bytes a few
// MB at a time as they come (see FilePartReader::StoreSamples): a block of
// 4 MB holds them, and three such readers take 36 MB less than with 16 MB.
constexpr std::size_t kPartBlockBytes = kReadBlockBytes;
constexpr std::size_t kElsewhereBlockBytes = std::min(kReadBlockBytes, std::size_t{4} << 20);
// Progress is told every so many samples.
constexpr std::int32_t kReadProgressEverySamples = 1 << 16;
// A part's reader that is handed the file's bytes as they come pauses before
// a sample that begins less than this far before the last byte it has: a
// plainly written sample is a few hundred bytes, so it reads from what it has.
constexpr std::uint64_t kRoomForASample = std::uint64_t{1} << 18;

// The number that ends a label ("Bootstrap sample no. 17"); 0 when none.
std::int32_t TrailingNumber(std::string_view label) {
    std::size_t digits = label.size();
    while (digits > 0 && label[digits - 1] >= '0' && label[digits - 1] <= '9') --digits;
    if (digits == label.size() || label.size() - digits > 9) return 0;
    std::int32_t number = 0;
    for (std::size_t i = digits; i < label.size(); ++i) number = number * 10 + (label[i] - '0');
    return number;
}

// The first line start at or after `from`, or 0 when none is near.
std::uint64_t LineStartFrom(const ReadOnlyFile& file, std::uint64_t from) {
    std::vector<char> bytes(kLineSearchBytes);
    std::string problem;
    const std::ptrdiff_t got = file.ReadAt(from - 1, bytes.data(), bytes.size(), problem);
    if (got <= 0) return 0;
    const auto* found =
        static_cast<const char*>(std::memchr(bytes.data(), '\n', static_cast<std::size_t>(got)));
    return found == nullptr ? 0 : from + static_cast<std::uint64_t>(found - bytes.data());
}

// A count of arrivals to wait for, as std::latch is. GCC 12's std::latch
// waits through libstdc++'s atomic wait, which on systems without a futex
// (Windows) can miss the last arrival's wake-up: korvex-cli.exe hung there.
// A mutex and a condition variable never miss it.
class Arrivals {
  public:
    explicit Arrivals(std::ptrdiff_t expected) : left_(expected) {}

    void ArriveAndWait() {
        std::unique_lock lock(mutex_);
        if (--left_ <= 0) {
            all_arrived_.notify_all();
            return;
        }
        all_arrived_.wait(lock, [this] { return left_ <= 0; });
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        all_arrived_.wait(lock, [this] { return left_ <= 0; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable all_arrived_;
    std::ptrdiff_t left_;
};

// Where a thread stores a sample: straight into the record set.
class RecordSetRows {
  public:
    explicit RecordSetRows(RecordSet& records) : records_(records) {}

    void Store(std::int32_t s, const std::int16_t* individuals, const RateValues& rates) {
        records_.StoreIndividuals(s, individuals);
        for (const RateDescription& column : kRates) {
            records_.rate(column.rate, s) = rates[IndexOf(column.rate)];
        }
    }

  private:
    RecordSet& records_;
};

// Where a reader elsewhere stores a sample: into rows as the record set holds
// them, handed over a batch at a time.
class BatchRows {
  public:
    BatchRows(std::int32_t n, std::int32_t batch, const std::function<void(const PartRows&)>& to)
        : n_(n),
          batch_(std::max(batch, 1)),
          hand_over_(to),
          individuals_(static_cast<std::size_t>(batch_) * RecordSet::kRowBytes),
          r0s_(static_cast<std::size_t>(batch_)),
          lambdas_(static_cast<std::size_t>(batch_)) {}

    void Store(std::int32_t s, const std::int16_t* individuals, const RateValues& rates) {
        if (count_ == batch_ || (count_ > 0 && s != first_ + count_)) HandOver();
        if (count_ == 0) first_ = s;
        const auto row = static_cast<std::size_t>(count_);
        RecordSet::PackRow(individuals, n_, &individuals_[row * RecordSet::kRowBytes]);
        r0s_[row] = rates[IndexOf(Rate::kR0)];
        lambdas_[row] = rates[IndexOf(Rate::kLambda)];
        ++count_;
    }
    void HandOver() {
        if (count_ == 0) return;
        hand_over_({.first_sample = first_,
                    .count = count_,
                    .individuals = individuals_.data(),
                    .r0s = r0s_.data(),
                    .lambdas = lambdas_.data()});
        count_ = 0;
    }

  private:
    std::int32_t n_;
    std::int32_t batch_;
    const std::function<void(const PartRows&)>& hand_over_;
    std::int32_t first_ = 0;
    std::int32_t count_ = 0;
    std::vector<std::uint8_t> individuals_;  // rows of RecordSet::kRowBytes
    std::vector<double> r0s_;
    std::vector<double> lambdas_;
};

template <typename Rows>
class PartReader {
  public:
    PartReader(const ReadOnlyFile& file, const RowKernel& kernel, RecordCounts counts,
               FilePart& part, std::size_t block_bytes = kPartBlockBytes)
        : counts_(counts),
          part_(part),
          file_size_(file.size()),
          fields_(file, block_bytes, part.begin, kernel) {}

    // Reads the first label and says which sample it names (part_.first_sample).
    void ReadFirstLabel() {
        Field label;
        if (fields_.Next(label) != FieldStatus::kOk || fields_.field_offset() >= part_.end) return;
        const std::int32_t number = TrailingNumber(label.text);
        if (number < 1 || number > counts_.samples) return;
        part_.first_sample = number;
        part_.first_label = fields_.field_offset();
        part_.stop = part_.first_label;  // nothing stored yet
    }

    // Stores plainly written samples below part_.last_row, from the first.
    // part_.stored and part_.stop always agree, whatever ends the reading.
    // `progress`, when given, is told the bytes of the part read, now and then.
    // False when it paused before a sample that may not lie within the bytes
    // of the file available so far; a next call goes on with that sample.
    bool StoreSamples(Rows& rows, const std::atomic<bool>& cancelled,
                      const std::function<void(std::uint64_t)>& progress = {},
                      std::uint64_t available = kAllAvailable) {
        for (std::int32_t s = part_.first_sample + part_.stored; s < part_.last_row && !cancelled;
             ++s) {
            if (available < file_size_ && fields_.bytes_consumed() + kRoomForASample > available) {
                return false;
            }
            // A sample counts once the next label is read: where a label that
            // cannot be read was to begin is not known for sure (a line end,
            // a "," at the end of the file), so the calling thread reads the
            // last sample again instead. Nor does the empty label that a ","
            // at the very end promises: the calling thread, going on there,
            // would no longer know of that ",".
            if (!ReadSampleAfterLabel(rows, s) || fields_.Skip() != FieldStatus::kOk ||
                fields_.field_offset() >= file_size_) {
                return true;
            }
            part_.stored = s - part_.first_sample + 1;
            part_.stop = fields_.field_offset();
            if (part_.stop >= part_.end) return true;
            if (progress && part_.stored % kReadProgressEverySamples == 0) {
                progress(part_.stop - part_.begin);
            }
        }
        return true;
    }

  private:
    bool ReadSampleAfterLabel(Rows& rows, std::int32_t s) {
        const std::int32_t n = counts_.sample_size;
        std::int32_t read = 0;
        RateValues rates{};
        // The row is looked at once the rates are read: at once, it would
        // wait for the row kernel's last stores to leave the processor.
        if (fields_.NextInt16Row(row_.data(), n, read) != FieldStatus::kOk) return false;
        for (std::size_t k = 0; k < kRateCount; ++k) {
            if (fields_.SkipExpected(kRates[k].file_label) != FieldStatus::kOk ||
                fields_.NextDouble(rates[k]) != FieldStatus::kOk) {
                return false;
            }
        }
        if (!RecordSet::HeldInRow(row_.data(), n)) return false;
        rows.Store(s, row_.data(), rates);
        return true;
    }

    RecordCounts counts_;
    FilePart& part_;
    std::uint64_t file_size_;
    FieldReader fields_;
    std::array<std::int16_t, RecordLimits::kMostIndividuals> row_{};
};

// The threads of the parts; they are told to stop and joined however the
// calling thread leaves.
class PartThreads {
  public:
    PartThreads(const ReadOnlyFile& file, const RowKernel& kernel, RecordSet& records,
                std::vector<FilePart>& parts)
        : first_labels_read_(static_cast<std::ptrdiff_t>(parts.size())) {
        threads_.reserve(parts.size());
        for (FilePart& part : parts) {
            threads_.emplace_back([this, &file, &kernel, &records, &parts, &part] {
                Run(file, kernel, records, parts, part);
            });
        }
    }
    PartThreads(const PartThreads&) = delete;
    PartThreads& operator=(const PartThreads&) = delete;
    ~PartThreads() {
        cancelled_ = true;
        Join();
    }

    // Waits until every part knows its first sample.
    void WaitForFirstLabels() { first_labels_read_.Wait(); }
    void Join() {
        for (std::thread& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }

  private:
    void Run(const ReadOnlyFile& file, const RowKernel& kernel, RecordSet& records,
             std::vector<FilePart>& parts, FilePart& part) {
        std::optional<PartReader<RecordSetRows>> reader;
        try {
            reader.emplace(file, kernel,
                           RecordCounts{.samples = records.sample_count(),
                                        .sample_size = records.sample_size()},
                           part);
            reader->ReadFirstLabel();
        } catch (...) {
            part.first_sample = 0;  // the calling thread reads the part itself
        }
        first_labels_read_.ArriveAndWait();
        if (!reader || part.first_sample == 0) return;
        part.last_row = PartRowLimit(parts, part, records.sample_count());
        try {
            RecordSetRows rows(records);
            reader->StoreSamples(rows, cancelled_);
        } catch (...) {
            // What was counted stays good; the rest is read by the calling thread.
        }
    }

    Arrivals first_labels_read_;
    std::atomic<bool> cancelled_ = false;
    std::vector<std::thread> threads_;
};

// The parts after the first: line starts at even shares of the samples' bytes.
std::vector<FilePart> PlanLaterParts(const ReadOnlyFile& file, std::uint64_t samples_start,
                                     const ParallelReading& how) {
    const unsigned cores = how.threads != 0 ? how.threads : std::thread::hardware_concurrency();
    const std::uint64_t bytes = file.size() > samples_start ? file.size() - samples_start : 0;
    const std::uint64_t by_size = bytes / std::max<std::uint64_t>(how.least_part_bytes, 1);
    const auto count = std::min<std::uint64_t>(std::max(cores, 1u), by_size);
    std::vector<FilePart> parts;
    for (std::uint64_t k = 1; k < count; ++k) {
        const std::uint64_t begin = LineStartFrom(file, samples_start + bytes * k / count);
        if (begin == 0 || (!parts.empty() && begin <= parts.back().begin)) continue;
        parts.push_back({.begin = begin});
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
        parts[k].end = k + 1 < parts.size() ? parts[k + 1].begin : file.size();
    }
    return parts;
}

}  // namespace

std::int32_t PartRowLimit(const std::vector<FilePart>& parts, const FilePart& part,
                          std::int32_t samples) {
    std::int32_t limit = samples + 1;
    for (const FilePart& other : parts) {
        if (&other == &part || other.first_sample == 0) continue;
        if (other.first_sample == part.first_sample) return part.first_sample;  // a clash: none
        if (other.first_sample > part.first_sample) limit = std::min(limit, other.first_sample);
    }
    return limit;
}

struct FilePartReader::Reader {
    Reader(const std::string& path, RecordCounts counts_of_file, FilePart& part_read)
        : file(path), counts(counts_of_file), part(part_read) {}

    ReadOnlyFile file;
    RecordCounts counts;
    FilePart& part;
    std::optional<PartReader<BatchRows>> reader;
    // While the samples are stored, over one call or several.
    std::function<void(const PartRows&)> hand_over;
    std::optional<BatchRows> rows;
};

FilePartReader::FilePartReader(const std::string& path, RecordCounts counts, FilePart& part)
    : reader_(std::make_unique<Reader>(path, counts, part)) {
    if (!reader_->file.is_open()) {
        throw ReadError("The bootstrap record file \"" + path +
                        "\" cannot be opened: " + reader_->file.error_text() + ".");
    }
    reader_->reader.emplace(reader_->file, FastestRowKernel(), counts, part, kElsewhereBlockBytes);
}

FilePartReader::~FilePartReader() = default;

void FilePartReader::ReadFirstLabel() {
    reader_->reader->ReadFirstLabel();
}

bool FilePartReader::StoreSamples(std::int32_t batch,
                                  const std::function<void(const PartRows&)>& hand_over,
                                  const std::function<void(std::uint64_t)>& progress,
                                  std::uint64_t available) {
    FilePart& part = reader_->part;
    if (!reader_->rows) {
        part.stored = 0;
        part.stop = part.first_label;
        if (part.first_sample == 0) return true;
        reader_->hand_over = hand_over;
        reader_->rows.emplace(reader_->counts.sample_size, batch, reader_->hand_over);
    }
    const std::atomic<bool> never_cancelled = false;
    if (!reader_->reader->StoreSamples(*reader_->rows, never_cancelled, progress, available)) {
        return false;
    }
    reader_->rows->HandOver();
    return true;
}

SampleReading RecordFileReader::ReadAllSamples(
    RecordSet& records, const std::function<void(std::uint64_t)>& progress,
    const std::function<bool(std::int32_t)>& after_sample, const ParallelReading& how) {
    std::vector<FilePart> parts = PlanLaterParts(file_, fields_.bytes_consumed(), how);
    if (parts.empty()) return ReadSamplesInOrder(records, progress, after_sample);
    PartThreads threads(file_, *kernel_, records, parts);
    threads.WaitForFirstLabels();
    return TakeParts(
        records, parts, [&] { threads.Join(); }, progress, after_sample);
}

std::vector<FilePart> RecordFileReader::PlanParts(const ParallelReading& how) {
    const std::uint64_t samples_start = fields_.bytes_consumed();
    std::vector<FilePart> parts = PlanLaterParts(file_, samples_start, how);
    if (parts.empty()) return parts;
    // The first part begins where the line after B and n does: after a CR LF
    // the reader stands on the LF, which a part's reader would take for the
    // end of an empty field.
    std::uint64_t first = LineStartFrom(file_, samples_start);
    if (first == 0 || first >= parts.front().begin) first = samples_start;
    parts.insert(parts.begin(), {.begin = first, .end = parts.front().begin});
    return parts;
}

SampleReading RecordFileReader::ReadSamplesTakingParts(
    RecordSet& records, const std::vector<FilePart>& parts,
    const std::function<void(std::uint64_t)>& progress) {
    return TakeParts(records, parts, [] {}, progress, {});
}

SampleReading RecordFileReader::TakeParts(RecordSet& records, const std::vector<FilePart>& parts,
                                          const std::function<void()>& join,
                                          const std::function<void(std::uint64_t)>& progress,
                                          const std::function<bool(std::int32_t)>& after_sample) {
    std::int32_t lowest_claimed = records.sample_count() + 1;
    for (const FilePart& part : parts) {
        if (part.first_sample != 0) lowest_claimed = std::min(lowest_claimed, part.first_sample);
    }

    bool joined = false;
    std::size_t next = 0;  // the first part not yet met
    SampleReading reading;
    // Tells the samples from `first` to `last` to after_sample, in order.
    const auto look_at = [&](std::int32_t first, std::int32_t last) {
        if (!after_sample) return true;
        for (std::int32_t s = first; s <= last; ++s) {
            if (!after_sample(s)) return false;
        }
        return true;
    };
    const std::int32_t samples = records.sample_count();
    for (std::int32_t s = 1; s <= samples;) {
        if (!joined && s >= lowest_claimed) {
            join();
            joined = true;
        }
        ReadSampleLabel(s);
        const std::uint64_t label_at = fields_.field_offset();
        bool taken = false;
        while (joined && next < parts.size() && label_at >= parts[next].begin) {
            const FilePart& part = parts[next++];
            if (part.stored > 0 && part.first_sample == s && part.first_label == label_at) {
                reading.read_by_other_threads += part.stored;
                fields_.SeekTo(part.stop);
                progress(part.stop);
                if (!look_at(s, s + part.stored - 1)) return {false, reading.read_by_other_threads};
                s += part.stored;
                taken = true;
                break;
            }
        }
        if (taken) continue;
        ReadSampleAfterLabel(records, s);
        if (s % kReadProgressEverySamples == 0) progress(fields_.bytes_consumed());
        if (!look_at(s, s)) return {false, reading.read_by_other_threads};
        ++s;
    }
    ReadTrailer();
    progress(file_.size());
    return reading;
}

SampleReading RecordFileReader::ReadSamplesInOrder(
    RecordSet& records, const std::function<void(std::uint64_t)>& progress,
    const std::function<bool(std::int32_t)>& after_sample) {
    const std::int32_t samples = records.sample_count();
    for (std::int32_t s = 1; s <= samples; ++s) {
        ReadSample(records, s);
        if (s % kReadProgressEverySamples == 0) progress(fields_.bytes_consumed());
        if (after_sample && !after_sample(s)) return {false, 0};
    }
    ReadTrailer();
    progress(file_.size());
    return {};
}

}  // namespace korvex
