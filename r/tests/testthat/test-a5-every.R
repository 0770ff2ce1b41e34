# SPDX-License-Identifier: GPL-3.0-or-later
# a5_every() gives korvex-cli's table of every value, the same doubles, and
# each row is a5() at that value alone.

test_that("a5_every gives korvex-cli's tables of every R0 and every lambda", {
  path <- copy_to_new_folder(example_file())
  cli <- run_cli("a5", "--every-r0", "--every-lambda", path)
  expect_equal(cli$status, 0L)
  x <- read_bootstrap(path)
  for (rate in c("R0", "lambda")) {
    ours <- a5_every(x, rate)
    csv_name <- sprintf("cohort20_every %s_A5.csv", if (rate == "R0") "R0" else "Lambda")
    # 17 significant digits: read.csv reads the very doubles back.
    theirs <- utils::read.csv(file.path(dirname(path), csv_name))
    expect_identical(names(ours), names(theirs), label = rate)
    for (column in names(theirs)) {
      expect_identical(as.double(ours[[column]]), as.double(theirs[[column]]),
                       label = paste(rate, column))
    }
    expect_identical(attr(ours, "observed_sum"), 300)
    expect_identical(attr(ours, "compositions_with_several_values"), 0L)
    expect_true(is.integer(ours$observed_count))
  }
})

test_that("each row of a5_every is a5 at its value alone", {
  x <- read_bootstrap(example_file())
  every <- a5_every(x)
  picked <- unique(c(1L, nrow(every), which(every$value == rate_at_rank(x, 0.025)),
                     which(every$value == rate_at_rank(x, 0.975))))
  alone <- a5(x, r0 = every$value[picked])
  expect_identical(as.double(alone$observed_count), as.double(every$observed_count[picked]))
  expect_identical(as.double(alone$different_life_tables),
                   as.double(every$different_life_tables[picked]))
  for (name in c("specific_sum", "probability_among_all", "probability_within_bootstrap",
                 "expected_count")) {
    expect_identical(alone[[name]], every[[name]][picked], label = name)
  }
  expect_identical(alone$bootstrap_sum[[1L]], attr(every, "bootstrap_sum"))
})

test_that("a5_every checks its rate", {
  x <- read_bootstrap(example_file())
  expect_error(a5_every(x, "r0"), "`rate` must be \"R0\" or \"lambda\"")
})

test_that("a part of the table prints the whole table's summary and says it is a part", {
  x <- read_bootstrap(example_file())
  every <- a5_every(x, "lambda")
  printed <- capture.output(print(head(every, 3)))
  expect_match(printed[1], "Every lambda: 60 different values among 300 life tables.", fixed = TRUE)
  expect_match(printed[2], "(3 of its rows here)", fixed = TRUE)
  expect_false(any(grepl("of its rows here", capture.output(print(every)), fixed = TRUE)))
})

test_that("columns taken from a result print as a data frame", {
  x <- read_bootstrap(example_file())
  every <- a5_every(x, "lambda")
  printed <- capture.output(print(every[1:2, c("value", "expected_count")]))
  expect_match(printed[1], "value +expected_count")
  expect_length(printed, 3L)
  analyses <- a5(x, r0_rank = c(0.025, 0.975))
  printed <- capture.output(print(analyses[, c("rate", "observed_count")]))
  expect_equal(printed, c("  rate observed_count", "1   R0             16", "2   R0              1"))
})
