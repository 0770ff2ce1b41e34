# SPDX-License-Identifier: GPL-3.0-or-later
# One measured run of the R package at the limits, for bench/r/bench-r:
#   Rscript r_a5.R LIBRARY FILE
# prints "seconds <read + a5> rss_before_kb <> rss_after_kb <> peak_kb <>".
arguments <- commandArgs(trailingOnly = TRUE)
library(korvex, lib.loc = arguments[[1]])
memory_kb <- function(field) {
  line <- grep(paste0("^", field, ":"), readLines("/proc/self/status"), value = TRUE)
  as.numeric(gsub("[^0-9]", "", line))
}
invisible(gc())
before <- memory_kb("VmRSS")
start <- Sys.time()
x <- read_bootstrap(arguments[[2]])
result <- a5(x, r0_rank = 0.025)
seconds <- as.double(Sys.time() - start, units = "secs")
after <- memory_kb("VmRSS")
cat("seconds", format(seconds, digits = 4), "rss_before_kb", before, "rss_after_kb", after,
    "peak_kb", memory_kb("VmHWM"), "observed_count", result$observed_count,
    "expected_count", format(result$expected_count, digits = 17), "\n")
