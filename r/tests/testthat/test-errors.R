# SPDX-License-Identifier: GPL-3.0-or-later
# The engine's failures as errors of class korvex_error with korvex-cli's
# message; mistakes of the call as errors that name the argument.

test_that("a malformed file gives a korvex_error with korvex-cli's message", {
  lines <- readLines(example_file())
  broken <- list(
    "an individual number beyond 16 bits" = sub("^(\"Bootstrap sample no. 7\",[0-9]+,)",
                                                "\\170000,", lines),
    "no trailer" = utils::head(lines, -4L),
    "n above 72" = sub("\"Bootstrap sample size (n)\",20", "\"Bootstrap sample size (n)\",73",
                       lines, fixed = TRUE))
  for (case in names(broken)) {
    path <- copy_to_new_folder(example_file())
    writeLines(broken[[case]], path, sep = "\r\n")
    cli <- run_cli("a5", "--r0", "2.25", path)
    expect_equal(cli$status, 1L, label = case)
    failure <- expect_error(read_bootstrap(path), class = "korvex_error", label = case)
    expect_identical(conditionMessage(failure), paste(cli$stderr, collapse = "\n"),
                     label = case)
    expect_identical(list.files(dirname(path)), basename(path), label = case)
  }
})

test_that("an old condition line is refused unless fix_condition answers it", {
  lines <- readLines(example_file())
  lines[[3]] <- "\"EffectBoot-Yes\""
  path <- copy_to_new_folder(example_file())
  writeLines(lines, path, sep = "\r\n")
  cli <- run_cli("a5", "--r0", "2.25", path)
  failure <- expect_error(read_bootstrap(path), class = "korvex_error")
  expect_identical(strsplit(conditionMessage(failure), "\n")[[1]][[1]], cli$stderr[[1]])
  expect_match(conditionMessage(failure), "fix_condition")
  expect_identical(a5(read_bootstrap(path, fix_condition = "no"), r0 = 2.25)$observed_count,
                   a5(example_file(), r0 = 2.25)$observed_count)
})

test_that("a file that is not there is a korvex_error naming it", {
  missing <- file.path(tempdir(), "no such file.txt")
  expect_error(a5(missing, r0 = 1), class = "korvex_error", regexp = "no such file.txt",
               fixed = TRUE)
})

test_that("usage mistakes are errors that name the argument", {
  x <- read_bootstrap(example_file())
  mistakes <- list(
    r0_rank = quote(a5(x, r0_rank = 1.5)),
    r0_rank = quote(a5(x, r0_rank = -0.1)),
    lambda_rank = quote(a5(x, lambda_rank = NA)),
    r0 = quote(a5(x, r0 = "2.25")),
    lambda = quote(a5(x, lambda = Inf)),
    r0 = quote(a5(x)),
    reports = quote(a5(x, r0 = 1, reports = "yes")),
    x = quote(a5(42, r0 = 1)),
    rank = quote(rate_at_rank(x, 2)),
    rank = quote(rate_at_rank(x, c(0.1, 0.2))),
    rate = quote(rates(x, "R1")),
    samples = quote(sample_coefficients(x, 1.5)),
    samples = quote(sample_coefficients(x, 301)),
    fix_condition = quote(read_bootstrap(example_file(), fix_condition = "maybe")),
    path = quote(read_bootstrap(c("a", "b"))))
  for (k in seq_along(mistakes)) {
    argument <- names(mistakes)[[k]]
    failure <- expect_error(eval(mistakes[[k]]), label = deparse(mistakes[[k]]))
    expect_false(inherits(failure, "korvex_error"))
    expect_match(conditionMessage(failure), paste0("`", argument, "`"), fixed = TRUE,
                 label = deparse(mistakes[[k]]))
  }
  # A rank with more decimals than the rank rule takes.
  expect_error(a5(x, r0_rank = 1e-20), "`r0_rank` = 0.00000000000000000001", fixed = TRUE)
})

test_that("a record set saved and loaded again asks to be read again", {
  x <- unserialize(serialize(read_bootstrap(example_file()), NULL))
  expect_error(a5(x, r0 = 2.25), "read_bootstrap()", fixed = TRUE)
})
