# SPDX-License-Identifier: GPL-3.0-or-later

# Reads a bootstrap record file into the engine's memory.
read_bootstrap <- function(path, fix_condition = NULL) {
  if (!is.character(path) || length(path) != 1L || is.na(path) || !nzchar(path)) {
    usage_error("path", "must be the path of a bootstrap record file, one string.")
  }
  fix <- ""
  if (!is.null(fix_condition)) {
    if (!is.character(fix_condition) || length(fix_condition) != 1L ||
        !(fix_condition %in% c("yes", "no"))) {
      usage_error("fix_condition", "must be NULL, \"yes\" or \"no\".")
    }
    fix <- fix_condition
  }
  handle <- call_engine(korvex_read, enc2utf8(path.expand(path)), fix, show_progress_bar())
  new_records(handle)
}

new_records <- function(handle) {
  structure(list(handle = handle), class = "korvex_records")
}

# The records of `x`: a korvex_records object as it is, a path read first.
as_records <- function(x, call = sys.call(-1L)) {
  if (inherits(x, "korvex_records")) return(x)
  if (is.character(x) && length(x) == 1L && !is.na(x)) return(read_bootstrap(x))
  usage_error("x", "must be a record set from read_bootstrap() or the path of a record file.",
              call)
}

describe_records <- function(x) call_engine(korvex_describe, x$handle)

print.korvex_records <- function(x, ...) {
  about <- describe_records(x)
  cat("Bootstrap record set",
      if (nzchar(about$path)) paste0(": ", about$path) else " (from compositions in memory)",
      "\n", sep = "")
  cat("  B = ", format(about$samples, big.mark = ","), " samples of n = ", about$sample_size,
      " individuals\n", sep = "")
  cat("  ", format(about$different_r0s, big.mark = ","), " different R0s, ",
      format(about$different_lambdas, big.mark = ","), " different lambdas\n", sep = "")
  invisible(x)
}

summary.korvex_records <- function(object, ...) {
  about <- describe_records(object)
  ranks <- c(0, 0.025, 0.5, 0.975, 1)
  values <- if (about$samples > 0L) {
    rbind(R0 = vapply(ranks, function(r) rate_at_rank(object, r, "R0"), 0),
          lambda = vapply(ranks, function(r) rate_at_rank(object, r, "lambda"), 0))
  } else {
    matrix(NA_real_, 2L, length(ranks), dimnames = list(c("R0", "lambda"), NULL))
  }
  colnames(values) <- c("lowest", "rank 0.025", "rank 0.5", "rank 0.975", "highest")
  structure(c(about, list(values = values)), class = "summary.korvex_records")
}

print.summary.korvex_records <- function(x, ...) {
  cat("Bootstrap record set",
      if (nzchar(x$path)) paste0(": ", x$path) else " (from compositions in memory)", "\n",
      sep = "")
  cat("  B = ", format(x$samples, big.mark = ","), ", n = ", x$sample_size, "; ",
      format(x$different_r0s, big.mark = ","), " different R0s, ",
      format(x$different_lambdas, big.mark = ","), " different lambdas\n\n", sep = "")
  print(x$values, digits = 7L)
  invisible(x)
}
