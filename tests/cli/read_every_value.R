# SPDX-License-Identifier: GPL-3.0-or-later
# Reads korvex-cli's tables of every value with R's read.csv and no options,
# as a user would, and prints every cell as the bits of its double (two
# 32-bit words, high first, in hexadecimal), so that the test can compare
# them exactly.
#
#   Rscript read_every_value.R CSV_FILE...
#
# Output lines:  csv <file> <row> <column> <bits>
files <- commandArgs(trailingOnly = TRUE)
hex_bits <- function(value) {
  bytes <- rev(writeBin(as.numeric(value), raw(), size = 8, endian = "little"))
  paste(format(as.hexmode(as.integer(bytes)), width = 2), collapse = "")
}
for (file_index in seq_along(files)) {
  table <- read.csv(files[file_index])
  for (row in seq_len(nrow(table))) {
    for (column in names(table)) {
      cat("csv", file_index - 1, row - 1, column, hex_bits(table[row, column]), "\n")
    }
  }
}
