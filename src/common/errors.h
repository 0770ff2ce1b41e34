// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace korvex {

// Every failure of a request to the engine is one of these, and what() says
// what went wrong and where. Each front end presents it: the desktop program
// in a message box before it ends, korvex-cli on standard error, the page in
// its own pane.
class KorvexError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The bootstrap record file cannot be opened or read, or holds a value that
// cannot be stored (the message names the file, the place and the value).
class ReadError : public KorvexError {
  public:
    using KorvexError::KorvexError;
};

// A report file cannot be created or written.
class ReportWriteError : public KorvexError {
  public:
    using KorvexError::KorvexError;
};

// Data that a bootstrap of n individuals cannot hold, found while computing.
class AnalysisError : public KorvexError {
  public:
    using KorvexError::KorvexError;
};

// The condition line is not one of the accepted lines, and the request did
// not say which accepted line to keep in its place.
class ConditionLineError : public KorvexError {
  public:
    using KorvexError::KorvexError;
};

// The caller's progress callback asked the engine to stop. Not a failure of
// the data: nothing is reported, and the record file is left as it was.
class Cancelled : public KorvexError {
  public:
    Cancelled() : KorvexError("The analysis was stopped.") {}
};

}  // namespace korvex
