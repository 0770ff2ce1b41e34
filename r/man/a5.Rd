\name{a5}
\alias{a5}
\alias{print.korvex_a5}
\title{The A5 analysis of specific R0s and lambdas}
\description{
  For each specific R0 or lambda, typed or chosen by rank: the bootstrap life
  tables that have exactly that value, their compositions (how often each
  individual was drawn) and multinomial coefficients, and how probable the
  value is. The record file is read once, whatever the number of analyses.
}
\usage{
a5(x, r0 = NULL, r0_rank = NULL, lambda = NULL, lambda_rank = NULL,
   reports = FALSE)

\method{print}{korvex_a5}(x, ...)
}
\arguments{
  \item{x}{A record set from \code{\link{read_bootstrap}}, or the path of a
    record file (read first). For \code{print}, the result of \code{a5}.}
  \item{r0, lambda}{Specific values, compared exactly with the bootstrap's.}
  \item{r0_rank, lambda_rank}{Ranks from 0 to 1: the value at each rank of
    the bootstrap values in ascending order, as \code{\link{rate_at_rank}}
    finds it.}
  \item{reports}{\code{TRUE} writes each analysis's four reports beside the
    data file, byte for byte those of korvex-cli. Otherwise nothing is
    written.}
  \item{...}{Passed to \code{print.data.frame}.}
}
\value{
  A data frame of class \code{korvex_a5}, one row per analysis, in the order
  of the arguments in the call (the values of one argument in their order).
  Its columns, under the names of korvex-cli's JSON document:
  \describe{
    \item{rate}{\code{"R0"} or \code{"lambda"}.}
    \item{specific_value}{The value analysed (korvex-cli's
      \code{specific_r0} or \code{specific_lambda}).}
    \item{rank}{The rank that chose it, or \code{NA} for a typed value.}
    \item{observed_count}{S: the life tables with the value.}
    \item{different_life_tables}{Different compositions among them.}
    \item{all_compositions_sum}{A = n^n: every composition's coefficient once.}
    \item{bootstrap_sum}{C: the coefficients of the different compositions of
      all samples.}
    \item{specific_sum}{D: the coefficients of the different life tables with
      the value.}
    \item{probability_of_bootstrap}{E = C/A.}
    \item{probability_among_all}{F = D/A: of the value among all compositions.}
    \item{probability_within_bootstrap}{G = D/C: of the value within this
      bootstrap.}
    \item{expected_count}{H = G x B: how many of the B life tables one
      expects to have the value.}
    \item{life_tables}{A list column: for each analysis a data frame of its
      different life tables with the columns of korvex-cli's CSV:
      \code{group}, \code{first_sample}, \code{tally}, \code{R0},
      \code{lambda}, \code{multinomial_coefficient}, then \code{i1} ...
      \code{in}, how often each individual was drawn.}
    \item{reports}{With \code{reports = TRUE}: a list column of the paths
      written.}
  }
  Attributes \code{file}, \code{bootstrap_samples} (B) and
  \code{sample_size} (n) say what was analysed.
}
\seealso{\code{\link{a5_boot}} for a bootstrap made with \pkg{boot}.}
\examples{
path <- system.file("extdata", "cohort20_Bootstrap_samples__file11_.txt",
                    package = "korvex")
x <- read_bootstrap(path)
result <- a5(x, r0_rank = c(0.025, 0.975), r0 = 2.25, lambda_rank = 0.5)
result
result$life_tables[[2]]
# Every analysis's life tables in one long table:
do.call(rbind, Map(cbind, analysis = seq_len(nrow(result)), result$life_tables))

# The four reports, beside a copy of the file:
copy <- file.path(tempdir(), basename(path))
file.copy(path, copy)
written <- a5(copy, r0 = 2.25, reports = TRUE)
basename(written$reports[[1]])
}
