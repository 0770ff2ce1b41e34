#!/usr/bin/Rscript
# SPDX-License-Identifier: GPL-3.0-or-later
# The A5 analysis written as a data.table user would write it, for the
# benchmark.
#
#   a5_datatable.R FILE R0
#
# Prints one line: C=<sum of the coefficients of the different compositions
# of all samples> D=<the same for the samples whose R0 is R0> S=<samples with
# that R0> groups=<their different compositions>.
suppressPackageStartupMessages(library(data.table))

args <- commandArgs(trailingOnly = TRUE)
if (length(args) != 2) {
  message("usage: a5_datatable.R FILE R0")
  quit(status = 2)
}
path <- args[1]
r0 <- as.numeric(args[2])

# Line 4 holds B and n; the B sample lines follow, then the trailer.
sizes <- fread(path, skip = 3, nrows = 1, header = FALSE)
b <- as.integer(sizes[[2]])
n <- as.integer(sizes[[4]])
# A sample line: its label, n individual numbers, "R0", R0, "lambda", lambda.
samples <- fread(path, skip = 4, nrows = b, header = FALSE,
                 select = c(seq_len(n) + 1L, n + 3L))
selected <- samples[[n + 1L]] == r0

# Compositions: one tabulate over all draws, each individual's counts in a
# column of b slots.
slots <- unlist(lapply(seq_len(n), function(j) samples[[j]]), use.names = FALSE)
slots <- (slots - 1L) * b + rep(seq_len(b), times = n)
compositions <- as.data.table(matrix(tabulate(slots, nbins = b * n), nrow = b))
rm(slots)

# Small factorials are exact doubles, so only n! and the product round.
factorials <- cumprod(c(1, seq_len(n)))
coefficient_sum <- function(different) {
  divisor <- Reduce(`*`, lapply(different, function(counts) factorials[counts + 1L]),
                    rep(1, nrow(different)))
  sum(factorials[n + 1L] / divisor)
}

different_selected <- unique(compositions[selected])
c_sum <- coefficient_sum(unique(compositions))
d_sum <- coefficient_sum(different_selected)
cat(sprintf("C=%.17g D=%.17g S=%d groups=%d\n", c_sum, d_sum, sum(selected),
            nrow(different_selected)))
