# SPDX-License-Identifier: GPL-3.0-or-later
# a5() gives korvex-cli's figures, the same doubles, and its life tables, at
# both ranks, a typed R0 and a lambda: on the example and on a generated
# file of 100,000 samples of 40.

compare_with_cli <- function(path) {
  x <- read_bootstrap(path)
  r0s <- rates(x, "R0")
  lambdas <- rates(x, "lambda")
  typed_r0 <- r0s$value[[ceiling(nrow(r0s) / 3)]]
  typed_lambda <- lambdas$value[[ceiling(nrow(lambdas) / 2)]]
  ours <- a5(x, r0_rank = c(0.025, 0.975), r0 = typed_r0, lambda = typed_lambda)
  cli <- run_cli("a5", "--r0-rank", "0.025", "--r0-rank", "0.975", "--r0",
                 number_text(typed_r0), "--lambda", number_text(typed_lambda), "--json",
                 "--csv", path)
  expect_equal(cli$status, 0L)
  document <- jsonlite::parse_json(paste(cli$stdout, collapse = "\n"))
  expect_identical(document$bootstrap_samples, attr(ours, "bootstrap_samples"))
  expect_identical(document$sample_size, attr(ours, "sample_size"))
  expect_identical(document$file, attr(ours, "file"))
  expect_equal(nrow(ours), length(document$analyses))
  for (k in seq_along(document$analyses)) {
    theirs <- document$analyses[[k]]
    label <- sprintf("%s, analysis %d", basename(path), k)
    expect_identical(ours$rate[[k]], theirs$rate, label = label)
    specific <- if (theirs$rate == "R0") theirs$specific_r0 else theirs$specific_lambda
    expect_identical(ours$specific_value[[k]], as.double(specific), label = label)
    expect_identical(ours$rank[[k]], if (is.null(theirs$rank)) NA_real_ else theirs$rank,
                     label = label)
    for (name in figure_names) {
      expect_identical(as.double(ours[[name]][[k]]), as.double(theirs[[name]]),
                       label = paste(label, name))
    }
    csv_path <- unlist(theirs$reports)[endsWith(unlist(theirs$reports), "_A5.csv")]
    csv <- utils::read.csv(csv_path, colClasses = "character", check.names = FALSE)
    tables <- ours$life_tables[[k]]
    expect_identical(names(tables), names(csv), label = label)
    for (column in names(csv)) {
      expected <- exact_numbers(csv[[column]])
      if (is.integer(tables[[column]])) expected <- as.integer(expected)
      expect_identical(tables[[column]], expected, label = paste(label, column))
    }
  }
  # The analyses' life tables are the selection's: the tallies add up to S.
  expect_identical(vapply(ours$life_tables, function(t) sum(t$tally), 0L),
                   as.integer(ours$observed_count))
}

test_that("a5 on the example gives korvex-cli's figures and life tables", {
  compare_with_cli(copy_to_new_folder(example_file()))
})

test_that("a5 on a generated file of 100,000 samples of 40 gives korvex-cli's figures", {
  folder <- tempfile("korvex-")
  dir.create(folder)
  path <- file.path(folder, "cohort40_Bootstrap samples (file11).txt")
  made <- run_cli("generate", "--samples", "100000", "--individuals", "40", "--seed", "29",
                  "--out", path)
  expect_equal(made$status, 0L)
  compare_with_cli(normalizePath(path))
})

test_that("analyses come in the order of the arguments, a path read on the way", {
  path <- example_file()
  result <- a5(path, lambda_rank = 0.5, r0 = c(2.25, 9.75), r0_rank = 1)
  expect_identical(result$rate, c("lambda", "R0", "R0", "R0"))
  expect_identical(result$specific_value[2:3], c(2.25, 9.75))
  expect_identical(result$rank, c(0.5, NA, NA, 1))
  expect_identical(result$specific_value[[4]], max(rates(path)$value))
})

test_that("rates and rate_at_rank follow the rank rule of --r0-rank", {
  x <- read_bootstrap(example_file())
  r0s <- rates(x)
  expect_identical(sum(r0s$life_tables), 300)
  expect_false(is.unsorted(r0s$value, strictly = TRUE))
  sorted <- rep(r0s$value, r0s$life_tables)
  for (rank in c(0, 0.025, 0.5, 0.975, 1)) {
    expect_identical(rate_at_rank(x, rank), sorted[[min(floor(rank * 300) + 1, 300)]])
  }
  # 0.41 * 300 in doubles falls short of 123: the rank is taken as the
  # decimal written, as korvex-cli takes it.
  expect_identical(rate_at_rank(x, 0.41), sorted[[124]])
  expect_false(identical(sorted[[123]], sorted[[124]]))
  listing <- run_cli("a5", "--r0-rank", "0.975", "--json", copy_to_new_folder(example_file()))
  expect_identical(rate_at_rank(x, 0.975, "R0"),
                   jsonlite::parse_json(paste(listing$stdout, collapse = ""))$analyses[[1]]$specific_r0)
})

test_that("sample_coefficients gives each named sample's coefficient, R0 and lambda", {
  x <- read_bootstrap(example_file())
  samples <- sample_coefficients(x, c(2, 300))
  expect_identical(samples$sample, c(2L, 300L))
  expect_identical(samples$R0, c(2.25, 10.2))
  expect_identical(samples$lambda, c(1.04701537031708, 1.1307424835698))
  # Sample 2 draws 12,2,3,17,18,5,2,5,11,14,2,16,1,2,19,17,15,2,1,11: 2 five
  # times, 1, 5, 11 and 17 twice, ten others once.
  expect_identical(samples$multinomial_coefficient[[1]],
                   factorial(20) / (factorial(5) * factorial(2)^4))
})
