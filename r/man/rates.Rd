\name{rates}
\alias{rates}
\title{The different values of a rate}
\description{
  The different values of R0 or lambda among the bootstrap life tables, in
  ascending order, with how many life tables have each. Values are compared
  exactly, as the A5 analysis selects them; 0 and -0 are one value.
}
\usage{
rates(x, rate = c("R0", "lambda"))
}
\arguments{
  \item{x}{A record set from \code{\link{read_bootstrap}}, or the path of a
    record file (read first).}
  \item{rate}{\code{"R0"} or \code{"lambda"}.}
}
\value{
  A data frame with the columns \code{value} and \code{life_tables}.
}
\seealso{\code{\link{rate_at_rank}}, \code{\link{a5}}}
\examples{
path <- system.file("extdata", "cohort20_Bootstrap_samples__file11_.txt",
                    package = "korvex")
x <- read_bootstrap(path)
head(rates(x))
tail(rates(x, "lambda"))
}
