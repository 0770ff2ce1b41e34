# SPDX-License-Identifier: GPL-3.0-or-later
# What the tests share: korvex-cli to compare with, the example file, record
# files written from R, and numbers read exactly.

# korvex-cli, named by KORVEX_CLI. scripts/test-r sets KORVEX_REQUIRE_CLI,
# so that a missing program fails there instead of being skipped.
korvex_cli <- function() {
  cli <- Sys.getenv("KORVEX_CLI")
  if (nzchar(cli) && file.exists(cli)) return(normalizePath(cli))
  if (nzchar(Sys.getenv("KORVEX_REQUIRE_CLI"))) {
    stop("KORVEX_CLI must name korvex-cli (build/bin/korvex-cli), not \"", cli, "\"")
  }
  skip("korvex-cli is not at hand: set KORVEX_CLI to its path")
}

# Runs korvex-cli; its status, standard output and standard error.
run_cli <- function(...) {
  out <- tempfile()
  err <- tempfile()
  on.exit(unlink(c(out, err)))
  status <- system2(korvex_cli(), shQuote(c(...)), stdout = out, stderr = err)
  list(status = status, stdout = readLines(out, warn = FALSE),
       stderr = readLines(err, warn = FALSE))
}

example_file <- function() {
  system.file("extdata", "cohort20_Bootstrap_samples__file11_.txt", package = "korvex",
              mustWork = TRUE)
}

# A copy of a file in a folder of its own, so that reports written beside it
# stay there.
copy_to_new_folder <- function(path) {
  folder <- tempfile("korvex-")
  dir.create(folder)
  copy <- file.path(folder, basename(path))
  stopifnot(file.copy(path, copy))
  normalizePath(copy)
}

# Decimal texts as doubles, each the nearest double to its text (R's own
# number reading can be a unit off in the last place on long texts).
exact_numbers <- function(texts) {
  if (!length(texts)) return(numeric())
  as.double(jsonlite::parse_json(paste0("[", paste(texts, collapse = ","), "]"),
                                 simplifyVector = TRUE))
}

# A double as text that reads back to the same double.
number_text <- function(value) sprintf("%.17g", value)

# Writes a bootstrap record file: each sample's individuals drawn (a matrix,
# one row per sample), its R0 and its lambda.
write_record_file <- function(path, draws, r0s, lambdas = r0s) {
  lines <- c("\"A bootstrap made in R\"", "\"written by the tests\"",
             "\"No condition for general bootstrap\"",
             sprintf("\"Number of bootstrap samples (B)\",%d,\"Bootstrap sample size (n)\",%d",
                     nrow(draws), ncol(draws)))
  samples <- vapply(seq_len(nrow(draws)), function(s) {
    sprintf("\"Bootstrap sample no. %d\",%s,\"R0\",%s,\"lambda\",%s", s,
            paste(draws[s, ], collapse = ","), number_text(r0s[[s]]), number_text(lambdas[[s]]))
  }, "")
  trailer <- c("\"a\",\"1\",\"b\",\"2\"", "\"c\",\"3\",\"d\",\"4\"", "\"e\",\"5\",\"f\",\"6\"",
               "\"g\",\"7\",\"h\",\"8\"")
  writeLines(c(lines, samples, trailer), path, sep = "\r\n")
  invisible(path)
}

# The figures of an a5() row as korvex-cli's JSON names them.
figure_names <- c("observed_count", "different_life_tables", "all_compositions_sum",
                  "bootstrap_sum", "specific_sum", "probability_of_bootstrap",
                  "probability_among_all", "probability_within_bootstrap", "expected_count")
