// SPDX-License-Identifier: GPL-3.0-or-later
// A whole A5 run on the scripted screen over an arbitrary small record file.
// Byte 0 picks the answer to the correction dialog and where the typed R0
// comes from, byte 1 the length of the typed text that follows (or the sample
// whose R0 is typed); the rest is the file. The limits are lowered so that
// short inputs hold whole samples.
//
// The run either ends with "Task completed." and four whole reports, or with
// an error box and only whole reports, or quietly after Cancel with none. No
// report holds a NaN or an infinity, and the record file is never changed.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "fuzz/fuzz_file.h"
#include "reference/reference_reader.h"
#include "runs/a5_button.h"
#include "runs/dialog_texts.h"
#include "support/scripted_screen.h"

namespace {

namespace fs = std::filesystem;
using korvex::Answer;
using korvex::fuzz::Violated;

constexpr korvex::RecordLimits kLimits{.most_individuals = 8, .most_samples = 16};

// The folder of the run, created once per process on a memory file system.
const fs::path& RunFolder() {
    static const fs::path folder = [] {
        std::string pattern =
            (fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string()) +
            "/korvex-a5-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) Violated("mkdtemp failed");
        std::atexit([] { fs::remove_all(RunFolder()); });
        return fs::path(pattern);
    }();
    return folder;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool HoldsNonFinite(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// The typed R0: a text from the input, or the R0 of a sample of the file as
// the reference reads it (so that some runs select life tables).
std::string TypedR0(std::uint8_t how, std::string_view text, std::string_view file) {
    if ((how & 4u) == 0) return std::string(text);
    const korvex::reference::Record record = korvex::reference::ReadRecordFile(file, kLimits);
    if (record.r0.empty()) return std::string(text);
    const double r0 = record.r0[text.size() % record.r0.size()];
    return (how & 8u) ? korvex::StandardNumberText(r0) : " " + korvex::ShortNumberText(r0) + " ";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t how = data[0];
    const std::size_t typed_length = std::min<std::size_t>(data[1] % 24, size - 2);
    const std::string_view typed(reinterpret_cast<const char*>(data + 2), typed_length);
    const std::string_view file_bytes(reinterpret_cast<const char*>(data + 2 + typed_length),
                                      size - 2 - typed_length);

    const fs::path folder = RunFolder();
    const fs::path record = folder / "r.txt";
    WriteFile(record, file_bytes);

    static const Answer kCorrection[] = {Answer::kYes, Answer::kNo, Answer::kCancel, Answer::kYes};
    korvex::testing::ScriptedScreen screen;
    screen.Press(Answer::kYes).Press(Answer::kYes).Choose(record.string());
    screen.Press(kCorrection[how & 3u]).Press(Answer::kOk).Press(Answer::kOk).Press(Answer::kOk);
    screen.Type(TypedR0(how, typed, file_bytes)).Type("1").Type("1");

    korvex::DesktopState session;
    try {
        korvex::PressA5Button(session, screen, kLimits);
    } catch (const std::logic_error& unexpected) {
        Violated(std::string("the run took an unexpected path: ") + unexpected.what());
    }

    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path() != record) reports.push_back(entry.path());
    }
    for (const fs::path& report : reports) {
        const std::string text = Slurp(report);
        if (!text.ends_with("\r\n")) Violated("report not whole: " + report.filename().string());
        if (HoldsNonFinite(text)) Violated("a NaN or infinity in " + report.filename().string());
        fs::remove(report);
    }
    if (Slurp(record) != file_bytes) Violated("the record file was changed");

    if (!screen.ended) {
        if (screen.boxes.empty() || screen.boxes.back().title != korvex::kTaskCompletedTitle) {
            Violated("the run ended without its final message");
        }
        if (reports.size() != 4)
            Violated("a completed run wrote " + std::to_string(reports.size()) + " reports");
        // Every total of the run is in its summary report, checked above.
        if (!std::isfinite(session.last_specific_r0)) Violated("a non-finite specific R0");
    } else if (*screen.ended == 0) {
        if (!reports.empty()) Violated("a cancelled run left reports");
    } else if (screen.boxes.back().icon != korvex::Icon::kCritical) {
        Violated("the run ended without an error box");
    }
    return 0;
}
