\name{sample_coefficients}
\alias{sample_coefficients}
\title{The multinomial coefficient of bootstrap samples named by number}
\description{
  For each named bootstrap sample: the multinomial coefficient of its
  composition, n! over the product of each individual's count factorial, and
  its R0 and lambda.
}
\usage{
sample_coefficients(x, samples)
}
\arguments{
  \item{x}{A record set from \code{\link{read_bootstrap}}, or the path of a
    record file.}
  \item{samples}{Sample numbers, from 1 to B, in any order.}
}
\value{
  A data frame with the columns \code{sample}, \code{multinomial_coefficient},
  \code{R0} and \code{lambda}, one row per sample named. Unlike korvex-cli's
  \code{sample} command it writes no report.
}
\examples{
path <- system.file("extdata", "cohort20_Bootstrap_samples__file11_.txt",
                    package = "korvex")
sample_coefficients(read_bootstrap(path), c(1, 2, 300))
}
