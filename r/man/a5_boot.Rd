\name{a5_boot}
\alias{a5_boot}
\title{The A5 analysis of a bootstrap made with boot}
\description{
  The A5 analysis of any resampling bootstrap made with \code{boot::boot}:
  the compositions are those of \code{boot::boot.array(boot)} (how often
  each observation was drawn into each resample) and the statistic
  \code{boot$t[, index]} stands in the place of R0. For each value of the
  statistic, typed or at a rank, it says how probable that value is from the
  compositions behind it.
}
\usage{
a5_boot(boot, value = NULL, rank = NULL, index = 1)
}
\arguments{
  \item{boot}{An object made by \code{boot::boot} with resampling (not
    \code{sim = "parametric"}), of at most 72 observations and 2,000,002
    resamples.}
  \item{value}{Values of the statistic, compared exactly with
    \code{boot$t[, index]}.}
  \item{rank}{Ranks from 0 to 1, as \code{r0_rank} in \code{\link{a5}}: the
    value at position floor(rank x R) + 1 of the R values in ascending order.}
  \item{index}{Which statistic: a column of \code{boot$t}.}
}
\value{
  A data frame as \code{\link{a5}} gives, with the rate \code{"statistic"}.
  Its life tables have a column \code{statistic} in place of \code{R0} and
  \code{lambda}. A (n^n), C, D and their ratios mean for the statistic what
  they mean for R0: G = D/C is how probable the statistic's value is within
  this bootstrap's compositions, each counted once by its multinomial
  coefficient, and H = G x R how many resamples one expects to have it.
}
\seealso{\code{\link{a5}}}
\examples{
# Eleven observations with ties, so that different resamples share a mean.
data <- c(2, 3, 3, 5, 5, 5, 8, 9, 9, 12, 14)
set.seed(1)
b <- boot::boot(data, function(d, i) mean(d[i]), R = 2000)
result <- a5_boot(b, rank = c(0.025, 0.5, 0.975))
result
head(result$life_tables[[1]])
}
