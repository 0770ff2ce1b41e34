\name{a5_every}
\alias{a5_every}
\title{Observed against expected counts for every value of a rate}
\description{
  The A5 analysis of every different R0 (or lambda) of the record set at
  once: for each value the life tables that have it (S), the different
  compositions among them, the sum of their multinomial coefficients (D),
  its probabilities and its expected count (H), each exactly what
  \code{\link{a5}} gives for that value alone. The same table as korvex-cli's
  \code{--every-r0} and \code{--every-lambda}.
}
\usage{
a5_every(x, rate = c("R0", "lambda"))
}
\arguments{
  \item{x}{A record set from \code{\link{read_bootstrap}}, or the path of a
    record file (read first).}
  \item{rate}{\code{"R0"} or \code{"lambda"}.}
}
\value{
  A data frame with one row per different value in ascending order and the
  columns \code{value}, \code{observed_count}, \code{different_life_tables},
  \code{specific_sum}, \code{probability_among_all},
  \code{probability_within_bootstrap} and \code{expected_count}. Its
  attributes give B (\code{bootstrap_samples}), n (\code{sample_size}), A, C,
  the sums of S, D and H (\code{observed_sum}, \code{specific_sum},
  \code{expected_sum}) and \code{compositions_with_several_values}: the
  compositions met with more than one value, which make the sums of D and H
  exceed C and B.
}
\seealso{\code{\link{a5}}, \code{\link{rates}}}
\examples{
path <- system.file("extdata", "cohort20_Bootstrap_samples__file11_.txt",
                    package = "korvex")
every <- a5_every(path)
every
plot(every$value, every$observed_count, type = "h", xlab = "R0", ylab = "life tables")
points(every$value, every$expected_count, pch = 19)
}
