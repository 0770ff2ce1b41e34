// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace korvex {

// Every failure on an analysis path is one of these. The event handler that
// started the run catches it, shows what() in a message box and ends the
// program; the command-line tool prints it on standard error.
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

// Ends the program without a further message (Cancel in the condition-line
// correction dialog). Not an error: it only unwinds to the event handler,
// closing every open file on the way.
class ProgramEndRequest {
  public:
    explicit ProgramEndRequest(int exit_code = 0) : exit_code_(exit_code) {}
    int exit_code() const { return exit_code_; }

  private:
    int exit_code_ = 0;
};

}  // namespace korvex
