// SPDX-License-Identifier: GPL-3.0-or-later
// How a request to the engine fails, as each front end presents it.
#pragma once

#include <string>

#include "common/errors.h"
#include "common/progress.h"

namespace korvex {

enum class FailureKind {
    kReadOrWrite,       // the record file or a report could not be read or written
    kRefusedCondition,  // an old condition line, and no correction in the request
    kCancelled,         // the progress callback asked to stop
};

struct Failure {
    FailureKind kind = FailureKind::kReadOrWrite;
    std::string message;  // names the file, the place and the value
};

// The failure being handled: call it inside a catch (...) block. Anything
// that is not the engine's is thrown on.
Failure CurrentFailure();

}  // namespace korvex
