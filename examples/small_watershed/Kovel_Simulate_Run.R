# Prediction script of the example project, run by watershed_model_coupled
# as "Rscript --vanilla --default-packages=methods,stats,utils
# Kovel_Simulate_Run.R" in the project directory whenever Xsim.csv holds
# its header and 30 days of predictors.
#
# Reach 1 is marked for the exchange in fig.fig.  The script makes a
# persistence forecast: the flow and loads entering reach 1 over the next
# 30 days are taken as their mean over the last 30 days.  file_kovel.csv
# gives reach 2 a tenth of that, an ungauged side valley of about a tenth
# of reach 1's catchment that joins reach 2.  Xsim.csv is then cut back to
# its header, so the exchange comes round again after 30 more days.

quality <- read.csv("XwtrQlty.csv", strip.white = TRUE, colClasses = "character")
values <- suppressWarnings(sapply(quality, as.numeric))
if (is.null(dim(values))) values <- t(values)
recent <- tail(values, 30)
prediction <- colMeans(recent, na.rm = TRUE)
prediction[!is.finite(prediction)] <- 0

writeLines(c("FLOW,ORGN,NH4,NO2,NO3,ORGP,MINP,BOD,DO",
             paste(sprintf("%.6f", prediction), collapse = ",")),
           "ySim.csv")
writeLines(readLines("Xsim.csv", n = 1), "Xsim.csv")
