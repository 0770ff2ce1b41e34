# SPDX-License-Identifier: GPL-3.0-or-later

# The A5 analysis of specific R0s and lambdas, typed or chosen by rank: one
# row per analysis, in the order of the arguments in the call.
a5 <- function(x, r0 = NULL, r0_rank = NULL, lambda = NULL, lambda_rank = NULL,
               reports = FALSE) {
  asked <- list(r0 = check_numbers(r0, "r0"), r0_rank = check_ranks(r0_rank, "r0_rank"),
                lambda = check_numbers(lambda, "lambda"),
                lambda_rank = check_ranks(lambda_rank, "lambda_rank"))
  reports <- check_flag(reports, "reports")
  requests <- rate_requests(asked, names_in_call(sys.call(), names(formals(a5))))
  if (!nrow(requests)) {
    usage_error("r0", paste("is missing: name at least one R0 or lambda with r0, r0_rank,",
                            "lambda or lambda_rank."))
  }
  x <- as_records(x)
  analyse(x, requests, reports)
}

# The arguments named in a call, by their full names, in the order written.
names_in_call <- function(call, formal_names) {
  written <- names(as.list(call))[-1L]
  written <- written[!is.na(written) & nzchar(written)]
  full <- formal_names[pmatch(written, formal_names, duplicates.ok = TRUE)]
  full[!is.na(full)]
}

# One row per analysis: its rate, the specific value or NA, the rank or NA,
# and the argument (with its index) that asked for it.
rate_requests <- function(asked, written) {
  order <- unique(c(intersect(written, names(asked)), names(asked)))
  rows <- lapply(order, function(name) {
    values <- asked[[name]]
    if (!length(values)) return(NULL)
    by_rank <- endsWith(name, "rank")
    data.frame(rate = if (startsWith(name, "lambda")) "lambda" else "R0",
               value = if (by_rank) rep(NA_real_, length(values)) else values,
               rank = if (by_rank) values else rep(NA_real_, length(values)),
               argument = if (length(values) > 1L) sprintf("%s[%d]", name, seq_along(values))
                          else rep(name, length(values)),
               stringsAsFactors = FALSE)
  })
  rows <- Filter(Negate(is.null), rows)
  if (!length(rows)) return(data.frame())
  do.call(rbind, rows)
}

analyse <- function(x, requests, reports, statistic = FALSE) {
  about <- describe_records(x)
  if (reports && !nzchar(about$path)) {
    usage_error("reports", "needs a record set read from a file: the reports go beside it.",
                sys.call(-1L))
  }
  answers <- call_engine(korvex_a5, x$handle, requests$rate,
                         requests$value, requests$rank, requests$argument, reports,
                         show_progress_bar(), call = sys.call(-1L))
  n <- about$sample_size
  column <- function(name) unlist(lapply(answers, `[[`, name), use.names = FALSE)
  figures <- list(
    rate = if (statistic) rep("statistic", length(answers)) else requests$rate,
    specific_value = column("specific_value"),
    rank = requests$rank,
    observed_count = column("observed_count"),
    different_life_tables = as.integer(column("different_life_tables")),
    all_compositions_sum = column("all_compositions_sum"),
    bootstrap_sum = column("bootstrap_sum"),
    specific_sum = column("specific_sum"),
    probability_of_bootstrap = column("probability_of_bootstrap"),
    probability_among_all = column("probability_among_all"),
    probability_within_bootstrap = column("probability_within_bootstrap"),
    expected_count = column("expected_count"),
    life_tables = lapply(answers, function(a) life_table_frame(a$life_tables, n, statistic)))
  if (reports) figures$reports <- lapply(answers, `[[`, "reports")
  result <- new_data_frame(figures, "korvex_a5")
  attr(result, "file") <- about$path
  attr(result, "bootstrap_samples") <- about$samples
  attr(result, "sample_size") <- n
  result
}

# The different life tables of one analysis, with the columns of
# korvex-cli's CSV: group, first_sample, tally, R0, lambda,
# multinomial_coefficient, i1 ... in. For a statistic other than R0, its
# value stands under "statistic", and there is no lambda.
life_table_frame <- function(columns, n, statistic) {
  counts <- columns$counts
  columns$counts <- NULL
  rows <- length(columns$group)
  for (i in seq_len(n)) {
    columns[[paste0("i", i)]] <- counts[seq_len(rows) + (i - 1L) * rows]
  }
  if (statistic) {
    names(columns)[names(columns) == "R0"] <- "statistic"
    columns$lambda <- NULL
  }
  new_data_frame(columns)
}

print.korvex_a5 <- function(x, ...) {
  if (!has_summary(x)) return(NextMethod())
  file <- attr(x, "file")
  cat("A5 analyses of ", if (nzchar(file)) file else "a bootstrap in memory", " (B = ",
      format(attr(x, "bootstrap_samples"), big.mark = ","), ", n = ", attr(x, "sample_size"),
      ")\n", sep = "")
  shown <- as.data.frame(unclass(x)[setdiff(names(x), c("life_tables", "reports"))],
                         stringsAsFactors = FALSE)
  print(shown, digits = 7L, ...)
  tables <- vapply(x$life_tables, nrow, 0L)
  cat("life_tables: ", paste(tables, collapse = ", "),
      " different life tables (a list of data frames, one per row)\n", sep = "")
  invisible(x)
}
