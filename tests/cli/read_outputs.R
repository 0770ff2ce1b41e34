# SPDX-License-Identifier: GPL-3.0-or-later
# Reads korvex-cli's CSV files with R's read.csv and no options, as a user
# would, and prints every cell with 17 significant digits.
#
#   Rscript read_outputs.R CSV_FILE...
#
# Output lines:  csv <file> <row> <column> <value>
files <- commandArgs(trailingOnly = TRUE)
for (file_index in seq_along(files)) {
  table <- read.csv(files[file_index])
  for (row in seq_len(nrow(table))) {
    for (column in names(table)) {
      cat("csv", file_index - 1, row - 1, column,
          sprintf("%.17g", as.numeric(table[row, column])), "\n")
    }
  }
}
