\name{rate_at_rank}
\alias{rate_at_rank}
\title{The value of a rate at a rank}
\description{
  The R0 or lambda at a rank of all B bootstrap values in ascending order,
  by korvex-cli's rule for \option{--r0-rank}: the value at position
  floor(rank x B) + 1, at most B. The rank is taken as the decimal that
  prints it (0.975 is 0.975 exactly, not the double just below it), so that
  the position is the one korvex-cli finds for the same rank.
}
\usage{
rate_at_rank(x, rank, rate = c("R0", "lambda"))
}
\arguments{
  \item{x}{A record set from \code{\link{read_bootstrap}}, or the path of a
    record file.}
  \item{rank}{One number from 0 to 1, with at most 18 decimals.}
  \item{rate}{\code{"R0"} or \code{"lambda"}.}
}
\value{The value, a number.}
\seealso{\code{\link{rates}}, \code{\link{a5}}}
\examples{
path <- system.file("extdata", "cohort20_Bootstrap_samples__file11_.txt",
                    package = "korvex")
x <- read_bootstrap(path)
rate_at_rank(x, 0.025)
rate_at_rank(x, 0.975, "lambda")
}
