// SPDX-License-Identifier: GPL-3.0-or-later
// What a command-line front end needs of the operating system, the same on
// every system (POSIX and Windows):
//
//   PathFromUtf8, Utf8FromPath, GenericUtf8FromPath   paths as UTF-8 text
//   Utf8Arguments                 the program's arguments as UTF-8
//   UseStandardStreamsAsBytes     standard output and error without CR LF
//   StandardErrorIsTerminal       whether a progress bar can be redrawn
#pragma once

#include "common/utf8_path.h"
#include "platform/console.h"
